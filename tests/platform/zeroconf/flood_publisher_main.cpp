// zeroconf-flood-publisher --services N --hosts M [--type T] [--first-address A]
//                          [--port P] [--uuid U]
// Announces N fake device managers on M silent hosts through the system's
// avahi-daemon (FloodPublisher) until it is terminated; with --port the
// services are at that port of their hosts, which the caller serves. Writes
// one line per event on its standard output: "published N" once every
// service is announced, "accepted" for each connection, "closed MS" when a
// peer closes one after MS milliseconds; "failed REASON" ends it with
// status 1.
#include "FloodPublisher.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions(
        {{"services", "Services to announce.", "count", "300"},
         {"hosts", "Hosts they are spread over (at most 254, 7 services each).", "count", "50"},
         {"type", "Service type.", "type", "_tovra._tcp"},
         {"first-address", "IPv4 address of the first host; the others follow it.", "address", "127.0.1.1"},
         {"port", "Announce this port and listen nowhere: the caller serves the hosts.", "port"},
         {"uuid", "The TXT \"uuid\" of every service (default: a new one each).", "uuid"}});
    parser.process(app);
    const int services = parser.value("services").toInt();
    const int hosts = parser.value("hosts").toInt();
    // A host's group holds its address and four entries per service, within
    // the daemon's usual 32 entries per group.
    if (services < 1 || hosts < 1 || hosts > 254 || services > 7 * hosts)
        parser.showHelp(2);

    const QHostAddress firstAddress(parser.value("first-address"));
    const int port = parser.isSet("port") ? parser.value("port").toInt() : 0;
    const QUuid id = QUuid::fromString(parser.value("uuid"));
    if (firstAddress.protocol() != QAbstractSocket::IPv4Protocol || port < 0 || port > 0xFFFF ||
        (parser.isSet("port") && port == 0) || (parser.isSet("uuid") && id.isNull()))
        parser.showHelp(2);

    FloodPublisher publisher(parser.value("type"), services, hosts);
    publisher.setFirstAddress(firstAddress);
    publisher.setServedElsewhere(quint16(port));
    publisher.setId(id);
    QObject::connect(&publisher, &FloodPublisher::published,
                     [](int count) { say("published " + QByteArray::number(count)); });
    QObject::connect(&publisher, &FloodPublisher::accepted, [] { say("accepted"); });
    QObject::connect(&publisher, &FloodPublisher::closed,
                     [](qint64 openMs) { say("closed " + QByteArray::number(openMs)); });
    QObject::connect(&publisher, &FloodPublisher::failed, [](const QString& reason) {
        say("failed " + reason.toUtf8());
        QCoreApplication::exit(1);
    });
    QString error;
    if (!publisher.start(&error)) {
        say("failed " + error.toUtf8());
        return 1;
    }
    return app.exec();
}
