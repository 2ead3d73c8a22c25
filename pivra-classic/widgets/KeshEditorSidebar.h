#pragma once

#include <QSize>
#include <QWidget>

class QTextBlock;

namespace Velkor {

class KeshEditor;

// A strip beside a code view that follows its scrolling line by line.
class KeshEditorSidebar : public QWidget
{
    Q_OBJECT

public:
    explicit KeshEditorSidebar(KeshEditor* editor);

    QSize sizeHint() const override;
    // Number of the line drawn at a vertical position of the strip, or -1.
    int posToLineNumber(int y) const;

public slots:
    // The view scrolled to offset (in lines): the strip draws again.
    virtual void scroll(int offset);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    virtual int idealWidth() const = 0;

    // Top of a line in strip coordinates.
    int blockTop(const QTextBlock& block) const;
    // Rectangle the strip may draw into: from the editor's contents top to
    // the bottom of its contents.
    QRect drawingArea() const;

    KeshEditor* editor;
    QSize lastSizeHint;
};

} // namespace Velkor
