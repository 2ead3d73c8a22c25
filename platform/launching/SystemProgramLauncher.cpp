/*
 * Wires ProgramLauncher to the platform: startDetached lays the request's variables over the
 * current environment and runs the program through the fork-and-exec starter, logging the reason
 * when it fails; openUrl asks url_openers for candidates and tries each through startDetached,
 * stopping at the first that runs.
 */
#include "ProgramLauncher.h"

#include "DetachedStart.h"
#include "UrlOpeners.h"

#include <QLoggingCategory>
#include <QProcessEnvironment>

namespace rovix::launching {

namespace {

Q_LOGGING_CATEGORY(lcPlatformLaunching, "rovix.platform.launching")

class SystemProgramLauncher final : public ProgramLauncher
{
public:
    bool startDetached(const ProgramStart& start) override
    {
        // Read at each call, so variables set since launch are passed on; a request's variable
        // replaces one of the same name.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = start.environment.cbegin(); it != start.environment.cend(); ++it)
            environment.insert(it.key(), it.value());
        const QString failure = rovix::launching::startDetached(start.program, start.arguments, environment);
        if (!failure.isEmpty()) {
            qCWarning(lcPlatformLaunching).noquote() << "Could not start" << start.program << ":" << failure;
            return false;
        }
        return true;
    }

    bool openUrl(const QUrl& url) override
    {
        // One that is found but does not start (a script whose interpreter
        // is gone) gives way to the next.
        const QList<ProgramStart> openers = url_openers(url, QProcessEnvironment::systemEnvironment());
        for (const ProgramStart& opener : openers) {
            if (startDetached(opener))
                return true;
        }
        // Warns only when nothing was found; when openers were found but none started,
        // startDetached has already logged each failure.
        if (openers.isEmpty())
            qCWarning(lcPlatformLaunching)
                << "No program to open a URL on the search path: neither xdg-open, "
                   "a browser named by DEFAULT_BROWSER or BROWSER, nor a known browser";
        return false;
    }
};

} // namespace

std::unique_ptr<ProgramLauncher> make_system_launcher()
{
    return std::make_unique<SystemProgramLauncher>();
}

} // namespace rovix::launching
