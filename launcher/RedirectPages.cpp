/*
 * Writes one-off HTML files whose meta refresh sends the browser on to a URL. create builds the
 * text with pageContent, writes it into a private temporary folder that is made on first use and
 * shared by later pages, and schedules the file's removal. The folder goes with this object, along
 * with any page still in it.
 */
#include "RedirectPages.h"

#include "LauncherLogging.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

namespace tovra {

RedirectPages::RedirectPages(QObject* parent) : QObject(parent) {}

RedirectPages::~RedirectPages() = default;

QByteArray RedirectPages::pageContent(const QUrl& target)
{
    // Encoded, a quote in the URL can neither end the refresh address nor
    // the attribute; escaped, nothing in it reads as markup.
    QString address = target.toString(QUrl::FullyEncoded);
    // A single quote would end the quoted URL='…' value early, so it is percent-encoded: a'b
    // becomes a%27b.
    address.replace(QLatin1Char('\''), QLatin1String("%27"));
    return QStringLiteral(
               "\n<html><head>\n  <meta http-equiv=\"refresh\" content=\"0;URL='%1\" />\n</head></html>")
        .arg(address.toHtmlEscaped())
        .toUtf8();
}

QString RedirectPages::create(const QUrl& target)
{
    if (!m_folder) {
        // Made readable by its owner only.
        m_folder =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/rovix-launcher-XXXXXX"));
    }
    if (!m_folder->isValid()) {
        qCWarning(lcLauncherUtils) << "No folder for the browser page:" << m_folder->errorString();
        return QString();
    }
    QTemporaryFile page(m_folder->path() + QStringLiteral("/XXXXXX.html"));
    // The file must outlive this local object; only the timer below or the folder's removal
    // deletes it.
    page.setAutoRemove(false);
    if (!page.open()) {
        qCWarning(lcLauncherUtils) << "Cannot create the browser page:" << page.errorString();
        return QString();
    }
    const QString path = page.fileName();
    page.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray content = pageContent(target);
    const bool written = page.write(content) == content.size() && page.flush();
    page.close();
    if (!written) {
        QFile::remove(path);
        return QString();
    }
    // The timer is tied to this object, so if the object goes first the lambda never runs and the
    // folder's removal takes the file instead.
    QTimer::singleShot(kLifetime, this, [path] { QFile::remove(path); });
    return path;
}

} // namespace tovra
