/*
 * Builds the ordered list of URL openers without starting any: it collects candidate commands as
 * word lists (xdg-open, the browser variable's commands unless the scheme is mailto, one desktop
 * opener, then fixed browser names), resolves each first word on the environment's PATH, drops
 * those not found, and turns the remaining words into arguments with the URL put in.
 */
#include "UrlOpeners.h"

#include <QStandardPaths>

namespace rovix::launching {

namespace {

const QString kDesktopOpener = QStringLiteral("xdg-open");
const QStringList kKnownBrowsers{QStringLiteral("google-chrome"), QStringLiteral("firefox"),
                                 QStringLiteral("mozilla"), QStringLiteral("opera")};

// The search path's folders; none leaves the search to the system's.
QStringList searchPath(const QProcessEnvironment& environment)
{
    // With PATH "/usr/bin::/bin" the empty entry is dropped, leaving /usr/bin and /bin.
    return environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The argument with "%s" replaced by the URL and "%%" by "%"; `used` tells
// whether it held "%s".
QString withUrl(const QString& argument, const QString& url, bool* used)
{
    QString result;
    for (int i = 0; i < argument.size(); ++i) {
        // A null QChar past the end, so a trailing "%" is copied as it is.
        const QChar next = i + 1 < argument.size() ? argument.at(i + 1) : QChar();
        if (argument.at(i) == QLatin1Char('%') && next == QLatin1Char('s')) {
            result += url;
            *used = true;
            ++i;
        } else if (argument.at(i) == QLatin1Char('%') && next == QLatin1Char('%')) {
            result += QLatin1Char('%');
            // The pair is consumed first, so "%%s" yields the text "%s" and leaves used false;
            // each "%s" is replaced, so "%s %s" gives the URL twice.
            ++i;
        } else {
            result += argument.at(i);
        }
    }
    return result;
}

// The command's words as a shell splits them: at blanks outside quotes,
// with single quotes taking what they enclose as it is, double quotes too
// but for a backslash before one of $`"\, and a backslash outside quotes
// taking the next character as it is. Nothing is expanded.
QStringList shellWords(const QString& command)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (int i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        const QChar next = i + 1 < command.size() ? command.at(i + 1) : QChar();
        if (quote == QLatin1Char('\'')) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (quote == QLatin1Char('"')) {
            if (c == quote) {
                quote = QChar();
            } else if (c == QLatin1Char('\\') && QStringLiteral("$`\"\\").contains(next)) {
                word += next;
                ++i;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            // A quote starts a word, so '' alone gives one empty word and "a"'b' gives the single
            // word ab.
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('\\') && !next.isNull()) {
                word += next;
                ++i;
            } else {
                word += c;
            }
        }
    }
    // An unclosed quote just ends at the end of the text: x 'y z gives the words x and "y z".
    if (inWord)
        words << word;
    return words;
}

// The commands of a browser variable's value.
QList<QStringList> browserCommands(const QString& value)
{
    QList<QStringList> commands;
    // Colons split commands before the shell-style splitting, so a colon inside quotes still
    // separates two commands.
    for (const QString& command : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QStringList words = shellWords(command);
        if (!words.isEmpty())
            commands << words;
    }
    return commands;
}

bool isDesktop(const QProcessEnvironment& environment, const QString& name, const char* sessionVariable)
{
    const QStringList current =
        environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // A non-empty XDG_CURRENT_DESKTOP decides alone, e.g. "ubuntu:GNOME" matches GNOME in any
    // case; the session variable counts only when it is unset or empty.
    if (!current.isEmpty())
        return current.contains(name, Qt::CaseInsensitive);
    return !environment.value(QString::fromLatin1(sessionVariable)).isEmpty();
}

} // namespace

QList<ProgramStart> url_openers(const QUrl& url, const QProcessEnvironment& environment)
{
    // Fully encoded, so spaces and non-ASCII characters reach the opener percent-encoded.
    const QString text = url.toString(QUrl::FullyEncoded);
    QList<QStringList> commands{{kDesktopOpener}};
    if (url.scheme() != QLatin1String("mailto")) {
        QString browsers = environment.value(QStringLiteral("DEFAULT_BROWSER"));
        // A non-empty DEFAULT_BROWSER replaces BROWSER entirely rather than adding to it.
        if (browsers.isEmpty())
            browsers = environment.value(QStringLiteral("BROWSER"));
        commands << browserCommands(browsers);
    }
    if (isDesktop(environment, QStringLiteral("KDE"), "KDE_FULL_SESSION"))
        commands << QStringList{QStringLiteral("kfmclient"), QStringLiteral("exec")};
    else if (isDesktop(environment, QStringLiteral("GNOME"), "GNOME_DESKTOP_SESSION_ID"))
        commands << QStringList{QStringLiteral("gnome-open")};
    for (const QString& browser : kKnownBrowsers)
        commands << QStringList{browser};

    const QStringList folders = searchPath(environment);
    QList<ProgramStart> openers;
    for (const QStringList& command : commands) {
        const QString program = QStandardPaths::findExecutable(command.first(), folders);
        // Commands not found are skipped, so the result may be empty, and one program may appear
        // twice, e.g. firefox from BROWSER and from the known list.
        if (program.isEmpty())
            continue;
        ProgramStart start{program, {}, {}};
        bool used = false;
        for (int i = 1; i < command.size(); ++i)
            start.arguments << withUrl(command.at(i), text, &used);
        // Example: BROWSER="firefox --new-tab" gives firefox with --new-tab then the URL; "lynx
        // %s" gives lynx with only the URL.
        if (!used)
            start.arguments << text;
        openers << start;
    }
    return openers;
}

} // namespace rovix::launching
