#pragma once

#include <QQuickWidget>

namespace tovra {

// The launcher's main window: the QML user interface in a widget. Closing it
// only tells; what happens next is up to the application's last-window
// handling.
class LauncherWindow : public QQuickWidget
{
    Q_OBJECT
public:
    using QQuickWidget::QQuickWidget;

signals:
    void closingRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tovra
