#include "ProgramLauncher.h"

#include <QLoggingCategory>
#include <QProcess>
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
        QProcess process;
        process.setProgram(start.program);
        process.setArguments(start.arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = start.environment.cbegin(); it != start.environment.cend(); ++it)
            environment.insert(it.key(), it.value());
        process.setProcessEnvironment(environment);
        // The started program must not read what the user types to us.
        process.setStandardInputFile(QProcess::nullDevice());
        if (!process.startDetached()) {
            qCWarning(lcPlatformLaunching).noquote()
                << "Could not start" << start.program << ":" << process.errorString();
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
