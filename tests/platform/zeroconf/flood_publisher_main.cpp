// zeroconf-flood-publisher --services N --hosts M [--type T]
// Announces N fake device managers on M silent hosts through the system's
// avahi-daemon (FloodPublisher) until it is terminated. Writes one line per
// event on its standard output: "published N" once every service is
// announced, "accepted" for each connection, "closed MS" when a peer closes
// one after MS milliseconds; "failed REASON" ends it with status 1.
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
    parser.addOptions({{"services", "Services to announce.", "count", "300"},
                       {"hosts", "Hosts they are spread over (at most 254, 7 services each).", "count", "50"},
                       {"type", "Service type.", "type", "_tovra._tcp"}});
    parser.process(app);
    const int services = parser.value("services").toInt();
    const int hosts = parser.value("hosts").toInt();
    // A host's group holds its address and four entries per service, within
    // the daemon's usual 32 entries per group.
    if (services < 1 || hosts < 1 || hosts > 254 || services > 7 * hosts)
        parser.showHelp(2);

    FloodPublisher publisher(parser.value("type"), services, hosts);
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
