// Feeds a sequence of client messages to the simulator, as one connected
// client would send them after its handshake. The input is a series of
// chunks, each a 2-byte little-endian length and that many payload bytes;
// payloads that are not acceptable messages are dropped as on the wire.
#include "DeviceManagerSimulator.h"
#include "SimulatorConnection.h"
#include "SimulatorLimits.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTcpSocket>

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("rovix.tools.device-manager-sim=false"));

    tovra::sim::DeviceManagerSimulator simulator({});
    QString error;
    for (const char* id :
         {"{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}", "{00112233-4455-6677-8899-aabbccddeeff}"}) {
        tovra::sim::RobotDescription robot;
        robot.id = QUuid(id);
        simulator.plugRobot(robot, &error);
    }
    // Never connected: everything the simulator answers is discarded.
    auto* client =
        new tovra::sim::SimulatorConnection(new QTcpSocket, true, tovra::frame::kWholeFrameDeadlineMs,
                                            std::make_shared<tovra::UnfinishedFrameBudget>(), &simulator);
    client->setHandshakeDone();

    size_t offset = 0;
    while (offset + 2 <= size) {
        const size_t length = size_t(data[offset]) | size_t(data[offset + 1]) << 8;
        offset += 2;
        const size_t take = length < size - offset ? length : size - offset;
        std::vector<uint8_t> payload(data + offset, data + offset + take);
        offset += take;
        if (auto message = tovra::fb_message_ptr::accept(std::move(payload)))
            simulator.handle(client, message);
    }
    return 0;
}
