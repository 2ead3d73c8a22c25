#pragma once

#include "ProgramLauncher.h"

#include <QObject>
#include <QUrl>
#include <memory>

namespace rovix::launching {

// Takes the web, mail and file URLs that Qt hands to the desktop
// (QDesktopServices::openUrl: Qt.openUrlExternally in QML, links in labels)
// and opens them through the given launcher instead, so that the desktop's
// opener begins with the system's default signals: Qt's own opener starts
// it with SIGPIPE ignored. For as long as it exists. Where nothing could
// open a URL, it says so, for the program to tell the user.
class DesktopUrlHandler final : public QObject
{
    Q_OBJECT

public:
    explicit DesktopUrlHandler(std::unique_ptr<ProgramLauncher> programs, QObject* parent = nullptr);
    ~DesktopUrlHandler() override;

    // The schemes it takes.
    static const QStringList& schemes();

signals:
    void notOpened(const QUrl& url);

public slots:
    void openUrl(const QUrl& url);

private:
    std::unique_ptr<ProgramLauncher> m_programs;
};

} // namespace rovix::launching
