/*
 * Declares the --uuid, --endpoint and --password options, plus help, on a QCommandLineParser, and
 * once the caller has processed the arguments turns their values into a robot id, an address and
 * password bytes.
 */
#include "EditorCommandLine.h"

namespace Velkor {

EditorCommandLine::EditorCommandLine()
    : m_uuid(QStringLiteral("uuid"),
             QStringLiteral("Uuid of the target to connect to - can be specified multiple times"),
             QStringLiteral("uuid")),
      m_endpoint(QStringLiteral("endpoint"), QStringLiteral("Endpoint to connect to"),
                 QStringLiteral("endpoint")),
      m_password(QStringLiteral("password"),
                 QStringLiteral("Password associated with the endpoint (default: the value of the "
                                "environment variable %1)")
                     .arg(QLatin1String(kPasswordVariable)),
                 QStringLiteral("password"))
{
    m_parser.addOption(m_uuid);
    m_parser.addOption(m_endpoint);
    m_parser.addOption(m_password);
    m_parser.addHelpOption();
}

QUuid EditorCommandLine::uuid() const
{
    const QStringList values = m_parser.values(m_uuid);
    return values.isEmpty() ? QUuid() : QUuid(values.last());
}

QUrl EditorCommandLine::endpoint() const
{
    const QString value = m_parser.value(m_endpoint);
    // Parsed tolerantly, as the endpoint of a connection URL is.
    return value.isEmpty() ? QUrl() : QUrl(value, QUrl::TolerantMode);
}

QByteArray EditorCommandLine::password() const
{
    // Without an endpoint the password is never used, so neither the option nor the variable is
    // read.
    if (m_parser.value(m_endpoint).isEmpty())
        return {};
    if (m_parser.isSet(m_password))
        return m_parser.value(m_password).toUtf8();
    // Decoded like the arguments are, so both give the same bytes.
    return qEnvironmentVariable(kPasswordVariable).toUtf8();
}

} // namespace Velkor
