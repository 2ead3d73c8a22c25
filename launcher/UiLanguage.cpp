#include "UiLanguage.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUrl>

namespace tovra {

namespace {

// Where a file named by a locale pattern is: compiled-in files under their
// resource path, installed pages (file URLs) under their local path.
QString pathOf(const QString& file)
{
    if (file.startsWith(QLatin1String("file:")))
        return QUrl(file).toLocalFile();
    return QString(file).replace(QLatin1String("qrc:/"), QLatin1String(":/"));
}

} // namespace

QString get_ui_language()
{
    const QLocale locale;
    return ui_language_from(locale.uiLanguages(), locale.name());
}

QString ui_language_from(const QStringList& uiLanguages, const QString& localeName)
{
    return uiLanguages.isEmpty() ? localeName : uiLanguages.first();
}

QString language_short_form(const QString& uiLanguage)
{
    const QString language = uiLanguage.left(2);
    if (language != QLatin1String("zh"))
        return language;
    // Qt resolves the script to its usual region and the region to its
    // usual script: zh-Hans-CN, zh-CN and zh all become zh_CN.
    const QString region = QLocale(uiLanguage).name().section(QLatin1Char('_'), 1, 1);
    return region.isEmpty() ? QStringLiteral("zh-CN") : QStringLiteral("zh-") + region;
}

QString ui_language_code(const QString& uiLanguage)
{
    const QString shortForm = language_short_form(uiLanguage);
    return shortForm.startsWith(QLatin1String("zh")) ? shortForm.toLower() : shortForm;
}

QString locale_file(const QString& pattern, const QString& uiLanguage)
{
    for (const QString& candidate : {uiLanguage, language_short_form(uiLanguage), QStringLiteral("en")}) {
        const QString file = pattern.arg(candidate);
        if (QFile::exists(pathOf(file)))
            return file;
    }
    return pattern;
}

QString help_base_url(const QString& binFolder, const QString& uiLanguage)
{
    const QDir docs(binFolder + QStringLiteral("/../share/doc/rovix-suite"));
    for (const QString& language : {language_short_form(uiLanguage), QStringLiteral("en")}) {
        if (!language.isEmpty() && docs.exists(language + QStringLiteral("/index.html")))
            return QUrl::fromLocalFile(QDir::cleanPath(docs.absoluteFilePath(language))).toString();
    }
    return QString();
}

} // namespace tovra
