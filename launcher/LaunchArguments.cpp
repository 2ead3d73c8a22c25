/*
 * Builds the ProgramStart values for the programming environments so that a password reaches a
 * started program only through kPasswordVariable, and trims URLs down to what may be logged.
 * start_without_password_option filters an argument list that is already made, start_with_options
 * turns a key-value map into option pairs, and loggable_url drops the query, fragment and user
 * info before a URL is written anywhere.
 */
#include "LaunchArguments.h"

namespace tovra {

namespace {

const QString kPasswordOption = QStringLiteral("--password");
const QString kPasswordKey = QStringLiteral("password");

} // namespace

rovix::launching::ProgramStart start_without_password_option(const QString& program, const QStringList& args)
{
    rovix::launching::ProgramStart start{program, {}, {}};
    const QString inlineForm = kPasswordOption + QLatin1Char('=');
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == kPasswordOption) {
            // A trailing option without value still must not become an
            // argument of its own.
            start.environment.insert(kPasswordVariable, i + 1 < args.size() ? args.at(i + 1) : QString());
            // Skips the value as well. Example: {"--password", "x", "-v"} gives arguments {"-v"}
            // and the variable "x"; when "--password" is last, i + 1 equals the size and the loop
            // simply ends.
            ++i;
        } else if (arg.startsWith(inlineForm)) {
            // "--password=" with nothing after it sets the variable to an empty string.
            start.environment.insert(kPasswordVariable, arg.mid(inlineForm.size()));
        } else {
            start.arguments.append(arg);
        }
    }
    return start;
}

rovix::launching::ProgramStart start_with_options(const QString& program, const QVariantMap& options)
{
    rovix::launching::ProgramStart start{program, {}, {}};
    // A QVariantMap iterates in key order, so the options come out sorted by key and not in the
    // order the caller built the map.
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (it.key() == kPasswordKey)
            start.environment.insert(kPasswordVariable, it.value().toString());
        else
            start.arguments << QStringLiteral("--") + it.key() << it.value().toString();
    }
    return start;
}

QString loggable_url(const QUrl& url)
{
    // RemoveUserInfo also drops a "user:password@" part, which the query-and-fragment note below
    // does not mention.
    QString text = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (url.hasQuery() || url.hasFragment())
        text += QStringLiteral(" (query and fragment not shown)");
    return text;
}

} // namespace tovra
