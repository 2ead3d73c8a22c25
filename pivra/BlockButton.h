#pragma once

#include <QPointer>
#include <QPushButton>

namespace Velkor::RovixPivra {

class Block;

// A palette button showing one card. Dragging from it brings a new card of
// that name into the program; a card of the same kind dropped onto it is
// taken out of its row.
class BlockButton : public QPushButton
{
    Q_OBJECT

public:
    // `editor` is the editing widget hosting the palette; the view inside it
    // gives the scale at which dragged cards are drawn.
    BlockButton(const QString& name, QWidget* editor, QWidget* parent = nullptr);
    ~BlockButton() override;

    QString getName() const;
    void updateBlockImage(bool advanced);

signals:
    void contentChanged();
    void undoCheckpoint();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsDrop(const QDropEvent* event) const;
    double viewScale() const;

    Block* block = nullptr;
    QPointer<QWidget> editor;
};

} // namespace Velkor::RovixPivra
