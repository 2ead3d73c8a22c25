/*
 * A table view that lays out two or three columns itself on every resize and passes drag and drop
 * through its model. A drag carries the model's MIME data for the current cell, with a pixmap of
 * its text. A drop is entered only when the model offers one of the dragged formats, and it is
 * accepted when the model's dropMimeData agrees.
 */
#include "FixedWidthTableView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>

namespace Velkor {

FixedWidthTableView::FixedWidthTableView() : QTableView(nullptr)
{
    // The view sets every width itself; the style's minimum would widen the
    // narrow last column and push the table past the view's edge.
    horizontalHeader()->setMinimumSectionSize(0);
}

// The text is measured with the view's font at the time of the call, and the new width takes
// effect at the next resize.
void FixedWidthTableView::setSecondColumnLongestContent(const QString& text)
{
    secondColumnWidth = fontMetrics().horizontalAdvance(text);
}

// With a 300-pixel view and the 50-pixel default, two columns get 240 and 50, and three columns
// get 218, 50 and 22. Both leave 10 pixels spare. Other column counts keep their widths.
void FixedWidthTableView::resizeEvent(QResizeEvent* event)
{
    const int width = event->size().width();
    if (model()) {
        switch (model()->columnCount()) {
        case 2:
            setColumnWidth(0, width - secondColumnWidth - 10);
            setColumnWidth(1, secondColumnWidth);
            break;
        case 3:
            setColumnWidth(0, width - secondColumnWidth - 32);
            setColumnWidth(1, secondColumnWidth);
            setColumnWidth(2, 22);
            break;
        default:
            break;
        }
    }
    QTableView::resizeEvent(event);
}

// The pixmap adds a 6-pixel transparent margin around the text's measured size, so a text of 80×16
// gives a 92×28 pixmap.
QPixmap FixedWidthTableView::getDragPixmap(QString text)
{
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text);
    QImage image(textSize.width() + 12, textSize.height() + 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font;
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(6, 6), textSize), Qt::AlignCenter, text);
    painter.end();
    return QPixmap::fromImage(image);
}

bool FixedWidthTableView::modelMatchMimeFormat(QStringList candidates)
{
    if (!model())
        return false;
    for (const QString& type : model()->mimeTypes()) {
        if (candidates.contains(type, Qt::CaseSensitive))
            return true;
    }
    return false;
}

void FixedWidthTableView::startDrag(Qt::DropActions)
{
    if (!model() || !currentIndex().isValid())
        return;
    QMimeData* data = model()->mimeData({currentIndex()});
    if (!data)
        return;
    auto* drag = new QDrag(this);
    const QPixmap pixmap = getDragPixmap(data->text());
    drag->setMimeData(data);
    drag->setPixmap(pixmap);
    // The hot spot lies 10 pixels past the pixmap's right edge, at half its height, so the text
    // trails to the left of the pointer.
    drag->setHotSpot(QPoint(pixmap.width() + 10, pixmap.height() / 2));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void FixedWidthTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (modelMatchMimeFormat(event->mimeData()->formats())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FixedWidthTableView::dragMoveEvent(QDragMoveEvent* event)
{
    event->accept();
}

void FixedWidthTableView::dropEvent(QDropEvent* event)
{
    const QPoint position = event->pos();
    const int row = rowAt(position.y());
    const int column = columnAt(position.x());
    if (model() && model()->dropMimeData(event->mimeData(), event->dropAction(), row, column, QModelIndex()))
        event->accept();
    else
        event->ignore();
}

} // namespace Velkor
