/*
 * Lets list items be dragged as text/plain. The texts of the dragged items are joined, in the
 * order given, with no separator into one string.
 */
#include "DraggableListWidget.h"

#include <QMimeData>

namespace Velkor {

QStringList DraggableListWidget::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData* DraggableListWidget::mimeData(const QList<QListWidgetItem*> items) const
{
    QString text;
    for (const QListWidgetItem* item : items)
        text += item->text();
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

} // namespace Velkor
