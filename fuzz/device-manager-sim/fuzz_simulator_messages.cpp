// Bytes from several clients of the simulator, each arriving on a loopback
// connection of its own as a peer's bytes do: in pieces, frames cut
// anywhere, read by the simulator's own frame reading. Some clients are of
// this computer, some of others, and all share one budget for frames not
// yet whole, made small so that short inputs reach its bounds.
//
// The input is a series of pieces, each a selector byte, a 2-byte
// little-endian length and that many bytes. The selector's low seven bits
// pick the client (modulo their number); its high bit ends that client's
// stream after the piece. After every piece, what the budget counts must be
// what the clients hold, within its bounds; once all are gone, nothing.
#include "DeviceManagerSimulator.h"
#include "LoopbackPeer.h"
#include "SimulatorConnection.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTcpServer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using tovra::UnfinishedFrameBudget;
using tovra::sim::SimulatorConnection;

struct Client
{
    bool thisComputer;
    bool handshakeDone;
};
// The first is the one the message seeds speak as; the last has yet to
// send its handshake, so its frames are held to the handshake's size.
constexpr Client kClients[] = {{true, true},  {true, true},  {false, true},
                               {false, true}, {false, true}, {true, false}};
constexpr size_t kClientCount = std::size(kClients);

// A quarter kept for this computer, as in the simulator's own budget.
constexpr size_t kBudgetBytes = 2048;
constexpr size_t kKeptForThisComputerBytes = kBudgetBytes / 4;

constexpr uint8_t kEndsStream = 0x80;

QTcpServer& loopbackServer()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTcpServer server;
    if (!server.isListening()) {
        QLoggingCategory::setFilterRules(QStringLiteral("rovix.tools.device-manager-sim=false"));
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            std::fprintf(stderr, "cannot listen on loopback: %s\n", qPrintable(server.errorString()));
            std::abort();
        }
    }
    return server;
}

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "unfinished-frame budget: %s\n", what);
        std::abort();
    }
}

void checkBudget(const UnfinishedFrameBudget& budget, const std::vector<SimulatorConnection*>& connections)
{
    size_t held = 0;
    size_t heldElsewhere = 0;
    for (const SimulatorConnection* connection : connections) {
        held += connection->heldBytes();
        if (!connection->isOnThisComputer())
            heldElsewhere += connection->heldBytes();
    }
    check(budget.held() == held, "counts other than what the clients hold");
    check(budget.heldElsewhere() == heldElsewhere, "counts for other computers other than what they hold");
    check(budget.held() <= budget.bound(true), "holds more than its bound");
    check(budget.heldElsewhere() <= budget.bound(false), "other computers hold more than their share");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTcpServer& server = loopbackServer();
    const auto budget = std::make_shared<UnfinishedFrameBudget>(kBudgetBytes, kKeptForThisComputerBytes);
    {
        tovra::sim::DeviceManagerSimulator simulator({});
        QString error;
        for (const char* id :
             {"{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}", "{00112233-4455-6677-8899-aabbccddeeff}"}) {
            tovra::sim::RobotDescription robot;
            robot.id = QUuid(id);
            simulator.plugRobot(robot, &error);
        }
        std::vector<std::unique_ptr<LoopbackPeer>> peers;
        std::vector<SimulatorConnection*> connections;
        for (const Client& client : kClients) {
            peers.push_back(std::make_unique<LoopbackPeer>(server));
            // Every client is on loopback: whether it counts as this
            // computer's is the connection's to say.
            auto* connection =
                new SimulatorConnection(peers.back()->accepted(), client.thisComputer,
                                        tovra::frame::kWholeFrameDeadlineMs, budget, &simulator);
            if (client.handshakeDone)
                connection->setHandshakeDone();
            QObject::connect(connection, &SimulatorConnection::messageReceived, &simulator,
                             [&simulator, connection](const tovra::fb_message_ptr& message) {
                                 simulator.handle(connection, message);
                             });
            connections.push_back(connection);
        }

        size_t offset = 0;
        while (offset + 3 <= size) {
            const uint8_t selector = data[offset];
            const size_t length = size_t(data[offset + 1]) | size_t(data[offset + 2]) << 8;
            offset += 3;
            const size_t piece = length < size - offset ? length : size - offset;
            LoopbackPeer& peer = *peers[(selector & ~kEndsStream) % kClientCount];
            peer.write(data + offset, piece);
            offset += piece;
            if (selector & kEndsStream)
                peer.finish();
            checkBudget(*budget, connections);
        }
        // The peers go first: each resets its connection.
        peers.clear();
    }
    check(budget->held() == 0 && budget->heldElsewhere() == 0,
          "still counts bytes once every client is gone");
    return 0;
}
