#pragma once

#include <QObject>
#include <chrono>

namespace tovra {

class Launcher;
class RDMSupervisor;

// Ends the launcher once no window of it is left: the main window is a
// widget, web views are Qt Quick windows, and while one of those is still
// visible the launcher keeps running. Otherwise it stops the device manager
// it started, saves its settings and quits a moment later, without waiting
// for the device manager's answer.
class ShutdownHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kQuitDelay{1000};

    ShutdownHandler(RDMSupervisor& supervisor, Launcher& launcher, QObject* parent = nullptr);

signals:
    // The launcher has begun to end (once).
    void ending();

public slots:
    void onLastWindowClosed();
    // Ends the launcher the same way, open web views or not (the system or
    // the user asked the whole program to end).
    void endLauncher();

private:
    RDMSupervisor& m_supervisor;
    Launcher& m_launcher;
    bool m_ending = false;
};

} // namespace tovra
