#include "ProgramLauncher.h"

#include "DetachedStart.h"

#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace rovix::launching {

namespace {

Q_LOGGING_CATEGORY(lcPlatformLaunching, "rovix.platform.launching")

class SystemProgramLauncher final : public ProgramLauncher
{
public:
    bool startDetached(const ProgramStart& start) override
    {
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
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            qCWarning(lcPlatformLaunching) << "xdg-open not found on the search path";
            return false;
        }
        return startDetached({opener, {url.toString(QUrl::FullyEncoded)}, {}});
    }
};

} // namespace

std::unique_ptr<ProgramLauncher> make_system_launcher()
{
    return std::make_unique<SystemProgramLauncher>();
}

} // namespace rovix::launching
