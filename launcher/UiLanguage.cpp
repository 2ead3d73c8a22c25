#include "UiLanguage.h"

#include <QLocale>

namespace tovra {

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

} // namespace tovra
