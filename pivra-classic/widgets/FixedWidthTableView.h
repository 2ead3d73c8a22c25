#pragma once

#include <QTableView>

namespace Velkor {

// A table whose second column keeps a fixed width while the first takes the
// rest of the view; drags and drops go through the model.
class FixedWidthTableView : public QTableView
{
    Q_OBJECT

public:
    FixedWidthTableView();

    // Makes the second column exactly as wide as this text.
    void setSecondColumnLongestContent(const QString& text);
    QPixmap getDragPixmap(QString text);
    // Whether the model offers one of these formats (exact comparison).
    bool modelMatchMimeFormat(QStringList candidates);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

    int secondColumnWidth = 50;
};

} // namespace Velkor
