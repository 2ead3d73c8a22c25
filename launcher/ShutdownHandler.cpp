/*
 * Turns the last window closing, or a request to end, into one shutdown that runs at most once.
 */
#include "ShutdownHandler.h"

#include "Launcher.h"
#include "RDMSupervisor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

namespace tovra {

ShutdownHandler::ShutdownHandler(RDMSupervisor& supervisor, Launcher& launcher, QObject* parent)
    : QObject(parent), m_supervisor(supervisor), m_launcher(launcher)
{}

void ShutdownHandler::onLastWindowClosed()
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        if (window->isVisible() && qobject_cast<QQuickWindow*>(window))
            return;
    }
    endLauncher();
}

void ShutdownHandler::endLauncher()
{
    if (m_ending)
        return;
    m_ending = true;
    emit ending();
    m_supervisor.shutDown();
    // Quit is only scheduled, so writeSettings below still runs before the event loop ends.
    QTimer::singleShot(kQuitDelay, QCoreApplication::instance(), &QCoreApplication::quit);
    m_launcher.writeSettings();
}

} // namespace tovra
