/*
 * Registers itself with QDesktopServices for every scheme in schemes() while it lives; each URL Qt
 * then hands over goes to the owned launcher, and a URL the launcher cannot open is reported
 * through notOpened.
 */
#include "DesktopUrlHandler.h"

#include <QDesktopServices>

namespace rovix::launching {

DesktopUrlHandler::DesktopUrlHandler(std::unique_ptr<ProgramLauncher> programs, QObject* parent)
    : QObject(parent), m_programs(std::move(programs))
{
    // Qt calls the slot by the name given here, so renaming openUrl breaks the handover.
    for (const QString& scheme : schemes())
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
}

DesktopUrlHandler::~DesktopUrlHandler()
{
    for (const QString& scheme : schemes())
        QDesktopServices::unsetUrlHandler(scheme);
}

const QStringList& DesktopUrlHandler::schemes()
{
    static const QStringList all{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                 QStringLiteral("file")};
    return all;
}

void DesktopUrlHandler::openUrl(const QUrl& url)
{
    if (!m_programs->openUrl(url))
        emit notOpened(url);
}

} // namespace rovix::launching
