#pragma once

#include <QString>
#include <QStringList>

namespace tovra {

// The user's first interface language as the system names it (fr-CH,
// zh-Hans-CN), or the locale's name (de_CH) when the system lists none.
QString get_ui_language();

// The first interface language, or `localeName` when there is none.
QString ui_language_from(const QStringList& uiLanguages, const QString& localeName);

// The language part by which pages and web applications are chosen: the
// first two letters (fr for fr-CH, de for de_CH); for Chinese the language
// and the region, which name the two written forms (zh-CN for zh-CN,
// zh-Hans-CN and zh; zh-TW for zh-Hant-TW).
QString language_short_form(const QString& uiLanguage);

// The interface language as the QML puts it into addresses: the short form,
// Chinese in lower case (fr, zh-cn).
QString ui_language_code(const QString& uiLanguage);

// `pattern` (a file name, "qrc:/" or "file:" address with one %1) filled with the
// first of `uiLanguage`, its short form and "en" for which the file exists;
// the pattern itself when none does.
QString locale_file(const QString& pattern, const QString& uiLanguage);

// Where the QML finds the suite's help pages, as a file address: the folder
// of the interface language (by its short form) under
// `binFolder`/../share/doc/rovix-suite, else the English one; empty when the
// help is not installed. Every page sits in each language's folder under
// the same name; an environment's page also names the language
// (pivra.de.html), as the QML looks it up through `locale_file`.
QString help_base_url(const QString& binFolder, const QString& uiLanguage);

} // namespace tovra
