// Arbitrary bytes as the stream of a device manager's reports, handled by a
// shared endpoint, so that robots and groups are made, moved, fed and
// dropped; then the connection is lost and everything must be released.
#include "FrameReader.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixGroup.h"
#include "RovixNode.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTcpSocket>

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
