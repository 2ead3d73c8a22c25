#pragma once

#include <QQuickWidget>

namespace tovra {

// The launcher's main window: the QML user interface in a widget. What
// happens once it closes is up to the application's last-window handling.
class LauncherWindow : public QQuickWidget
{
    Q_OBJECT
public:
    using QQuickWidget::QQuickWidget;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tovra
