#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QUrl>
#include <QUuid>

namespace Velkor {

// The editor's command line: the robot to follow and, optionally, a device
// manager to connect to at start.
class EditorCommandLine
{
public:
    EditorCommandLine();

    QCommandLineParser& parser() { return m_parser; }

    // Values of the processed command line. The last "--uuid" counts; a
    // malformed one gives the null id.
    QUuid uuid() const;
    // Empty when "--endpoint" was not given; the password is only read with it.
    QUrl endpoint() const;
    // "--password", or else the environment variable below: a program that
    // starts the editor can pass the password where no other user of the
    // computer sees it, as they see every command line.
    QByteArray password() const;

    static constexpr const char* kPasswordVariable = "ROVIX_DM_PASSWORD";

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_uuid;
    QCommandLineOption m_endpoint;
    QCommandLineOption m_password;
};

} // namespace Velkor
