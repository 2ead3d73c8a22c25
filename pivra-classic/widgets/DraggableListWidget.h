#pragma once

#include <QListWidget>

namespace Velkor {

// A list whose items are dragged out as plain text.
class DraggableListWidget : public QListWidget
{
    Q_OBJECT

public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*> items) const override;
};

} // namespace Velkor
