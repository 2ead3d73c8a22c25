// A test probe preloaded (LD_PRELOAD) into the installed RovixLauncher: it
// answers questions about the live QML tree of the launcher's window on a
// local socket, so that tests can find where to click and read what the
// user sees. Nothing of it is in the product.
//
// ROVIX_LAUNCHER_PROBE names the socket. One JSON object per line:
//   {"cmd": "find", "name": OBJECT-NAME, "props": [PROPERTY, ...]}
//     -> {"items": [{"x", "y", "w", "h" (screen pixels), "visible", "props": {...}}]}
//   {"cmd": "window"} -> {"x", "y", "w", "h", "winId", "active"}
//   {"cmd": "frames"} -> {"frames": N}: scene-graph frames rendered so far
//     by every Qt Quick window (the main window's included), counted from
//     the first time a window is asked about.
#include <QApplication>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>
#include <atomic>

namespace {

const char kSocketVariable[] = "ROVIX_LAUNCHER_PROBE";
const char kCountedProperty[] = "_rovixProbeCounted";

// Rendering may run on a thread of its own.
std::atomic<qint64> s_frames{0};

qint64 framesRendered()
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick || quick->property(kCountedProperty).toBool())
            continue;
        quick->setProperty(kCountedProperty, true);
        QObject::connect(
            quick, &QQuickWindow::afterRendering, quick, [] { ++s_frames; }, Qt::DirectConnection);
    }
    return s_frames;
}

QQuickWidget* launcherWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* quick = qobject_cast<QQuickWidget*>(widget))
            return quick;
    }
    return nullptr;
}

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    if (item->objectName() == name)
        found << item;
    for (QQuickItem* child : item->childItems())
        collect(child, name, found);
}

QJsonObject describe(QQuickWidget* window, QQuickItem* item, const QJsonArray& props)
{
    const QPointF topLeft = item->mapToScene(QPointF(0, 0));
    const QPoint global = window->mapToGlobal(topLeft.toPoint());
    QJsonObject values;
    for (const QJsonValue& prop : props) {
        const QString key = prop.toString();
        values.insert(key, QJsonValue::fromVariant(item->property(key.toLatin1().constData())));
    }
    return QJsonObject{{"x", global.x()},
                       {"y", global.y()},
                       {"w", item->width()},
                       {"h", item->height()},
                       {"visible", item->isVisible()},
                       {"props", values}};
}

QJsonObject answer(const QJsonObject& request)
{
    QQuickWidget* window = launcherWindow();
    if (!window)
        return {{"error", "no window"}};
    const QString cmd = request.value("cmd").toString();
    if (cmd == QLatin1String("window")) {
        const QPoint global = window->mapToGlobal(QPoint(0, 0));
        return {{"x", global.x()},
                {"y", global.y()},
                {"w", window->width()},
                {"h", window->height()},
                {"winId", QString::number(window->winId())},
                {"active", window->isActiveWindow()}};
    }
    if (cmd == QLatin1String("frames"))
        return {{"frames", framesRendered()}};
    if (cmd == QLatin1String("find")) {
        QList<QQuickItem*> found;
        if (QQuickItem* root = window->rootObject())
            collect(root, request.value("name").toString(), found);
        QJsonArray items;
        for (QQuickItem* item : found)
            items.append(describe(window, item, request.value("props").toArray()));
        return {{"items", items}};
    }
    return {{"error", "unknown command"}};
}

void serve(const QString& path)
{
    auto* server = new QLocalServer(qApp);
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        qWarning("launcher probe: cannot listen on %s", qPrintable(path));
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                while (socket->canReadLine()) {
                    const QJsonObject request = QJsonDocument::fromJson(socket->readLine()).object();
                    socket->write(QJsonDocument(answer(request)).toJson(QJsonDocument::Compact) + '\n');
                }
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void startProbe()
{
    const QString path = qEnvironmentVariable(kSocketVariable);
    // Only the launcher itself: the programs it starts must not inherit the
    // probe.
    qunsetenv(kSocketVariable);
    qunsetenv("LD_PRELOAD");
    if (path.isEmpty() || !QCoreApplication::applicationFilePath().endsWith(QLatin1String("/RovixLauncher")))
        return;
    QTimer::singleShot(0, qApp, [path] { serve(path); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
