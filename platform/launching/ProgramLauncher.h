#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace rovix::launching {

// One program to start: its arguments, each passed to it as it is, and the
// variables that its environment holds on top of the caller's.
struct ProgramStart
{
    QString program;
    QStringList arguments;
    QMap<QString, QString> environment;
};

// Starts other programs, which then run on their own.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;

    // Starts the program as a process of its own that outlives the caller.
    // No shell reads the arguments. True once the program runs; false when
    // it could not be executed.
    virtual bool startDetached(const ProgramStart& start) = 0;

    // Hands the URL to the user's preferred application for it. True once
    // the desktop's opener (or a browser in its place) runs; what the
    // application then does is its own business. False when nothing on this
    // computer could be started for it.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The system's launcher: programs through fork and exec, URLs through the
// first of their openers (url_openers, looked up when the URL is opened)
// that starts.
std::unique_ptr<ProgramLauncher> make_system_launcher();

} // namespace rovix::launching
