// Arbitrary bytes as the stream of a device manager's reports, handled by a
// shared endpoint, so that robots and groups are made, moved, fed and
// dropped; then the connection is lost and everything must be released.
// After each report the registry's indexed lookups must find what a walk
// over its robots finds.
#include "FrameReader.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixGroup.h"
#include "RovixNode.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTcpSocket>
#include <cstdlib>
#include <vector>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QCoreApplication* application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = [] {
        qInstallMessageHandler(quiet);
        return new QCoreApplication(argc, argv);
    }();
    return app;
}

using Endpoint = tovra::RovixDeviceManagerClientEndpoint;

// The robots of the registry in id order, and every id that names one of
// them or their group.
void checkLookups(Endpoint& endpoint)
{
    auto list = endpoint.qmlNodes();
    std::vector<std::shared_ptr<tovra::RovixNode>> robots;
    std::vector<QUuid> ids{QUuid()};
    for (int i = 0; i < list.count(&list); ++i) {
        robots.push_back(endpoint.node(list.at(&list, i)->uuid()));
        ids.push_back(robots.back()->uuid());
        ids.push_back(robots.back()->group_id());
    }
    for (const QUuid& id : ids) {
        std::shared_ptr<tovra::RovixGroup> byGroupId;
        std::shared_ptr<tovra::RovixGroup> byId;
        std::vector<std::shared_ptr<tovra::RovixNode>> named;
        for (const auto& robot : robots) {
            const auto group = robot->group();
            if (!byGroupId && group && group->uuid() == id)
                byGroupId = group;
            if (!byId && group && (group->uuid() == id || robot->uuid() == id))
                byId = group;
            if (robot->uuid() == id || robot->group_id() == id)
                named.push_back(robot);
        }
        if (endpoint.group_from_group_id(id) != byGroupId || endpoint.group_from_id(id) != byId ||
            endpoint.nodes(id) != named)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    QByteArray stream(reinterpret_cast<const char*>(data), int(size));
    QBuffer device(&stream);
    device.open(QIODevice::ReadOnly);

    auto* socket = new QTcpSocket;
    auto endpoint = std::shared_ptr<tovra::RovixDeviceManagerClientEndpoint>(
        new tovra::RovixDeviceManagerClientEndpoint(socket, QStringLiteral("fuzz")),
        [](QObject* object) { object->deleteLater(); });

    tovra::FrameReader reader(&device);
    for (;;) {
        tovra::fb_message_ptr msg;
        const auto status = reader.readNext(msg);
        if (status == tovra::FrameReader::Status::NeedMore || status == tovra::FrameReader::Status::Oversized)
            break;
        if (status != tovra::FrameReader::Status::Message)
            continue;
        endpoint->handleIncommingMessage(msg);
        checkLookups(*endpoint);
        // What a program does with what it was told: read every robot and
        // group, and send to them.
        auto list = endpoint->qmlNodes();
        for (int i = 0; i < list.count(&list); ++i) {
            tovra::RovixNode* robot = list.at(&list, i);
            robot->isInGroup();
            robot->hasAvailableFirmwareUpdate();
            if (const auto group = robot->group()) {
                group->nodes();
                group->scratchpads();
                robot->addEvent({QStringLiteral("pair_run"), 1});
            }
        }
    }

    // Losing the connection releases the robots, which release the endpoint.
    emit socket->disconnected();
    endpoint.reset();
    // Robots free their groups and the last one the endpoint, each from a
    // deletion of the one before: several rounds.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
