/*
 * Turns the credit tables' entries and the help address into the rich-text snippets the About
 * dialog shows, and decides which credits a program lists. Each function only reads its argument
 * and returns text or a flag.
 */
#include "AboutRows.h"

#include <QCoreApplication>

namespace Velkor::AboutRows {

QString emailAddress(const std::string& spelled)
{
    return QString::fromStdString(spelled)
        .replace(QLatin1String(" at "), QLatin1String("@"))
        .replace(QLatin1String(" dot "), QLatin1String("."));
}

// For an address with scheme, user, host and a path ending in a slash, the removals leave
// "//host/path", and dropping two characters leaves "host/path".
QString helpLinkText(const QUrl& helpUrl)
{
    // Without the scheme the text still starts with the authority's "//".
    return helpUrl.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::StripTrailingSlash).mid(2);
}

// A program tagged {"pivra"} lists an entry tagged {"core", "pivra"} inside the loop, and one
// tagged only {"all"} after it.
bool isListed(const Contributor& contributor, const std::set<std::string>& tags)
{
    for (const std::string& tag : contributor.tags) {
        if (tags.count(tag))
            return true;
    }
    return contributor.tags.count("all") > 0;
}

QString contributorRow(const Contributor& contributor)
{
    QString row =
        QStringLiteral("<b>%1</b><br/>%2<br/>")
            .arg(QString::fromStdString(contributor.name), QString::fromStdString(contributor.role));
    const QString email = emailAddress(contributor.email);
    if (!email.isEmpty())
        row += QStringLiteral(" <a href=\"mailto:%1\">email</a>").arg(email);
    if (!contributor.web.empty())
        row += QStringLiteral(" <a href=\"%1\">web</a>").arg(QString::fromStdString(contributor.web));
    return row;
}

QString institutionRow(const SupportingInstitution& institution)
{
    return QStringLiteral("<b>%1</b><br/><a href=\"%2\">web</a>")
        .arg(QString::fromStdString(institution.name), QString::fromStdString(institution.web));
}

QString grantRow(const Grant& grant)
{
    const QString funder = QString::fromStdString(grant.funder);
    const QString title = QString::fromStdString(grant.title);
    // Without a grant number the row needs no translation: the funder in bold, with the title on
    // the line below.
    if (grant.number.empty())
        return QStringLiteral("<b>%1</b><br/>%2").arg(funder, title);
    return QCoreApplication::translate("Velkor::AboutBox", "<b>%1</b> grant %2<br/>%3")
        .arg(funder, QString::fromStdString(grant.number), title);
}

} // namespace Velkor::AboutRows
