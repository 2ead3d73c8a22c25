// Places of the simulator's client table kept for programs of this
// computer. Runs in the private network namespace of in-private-network.sh,
// where every address of 10.77.1.0/24 reaches the simulator as a host
// elsewhere: the simulator counts all of 127.0.0.0/8 as this computer.
#include "RawPeer.h"
#include "SimulatorLimits.h"
#include "SimulatorProcess.h"
#include "SkipOrFailInCi.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tovra::sim::kMaxPendingHandshakes;
using tovra::sim::kPlacesForThisComputer;
// The simulator program runs with its default bounds.
constexpr int kMaxClients = tovra::sim::kMaxConnections;
constexpr int kMaxClientsPerAddress = tovra::sim::kMaxConnectionsPerAddress;

const QByteArray kClassPassword("class password");
// Another loopback address: this computer as well.
const QHostAddress kOtherLoopback("127.0.0.2");

QHostAddress classmate(int number)
{
    return QHostAddress(QStringLiteral("10.77.1.%1").arg(number));
}

class SimulatorPlaces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ROVIX_PRIVATE_NETWORK") != QLatin1String("1"))
            ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("needs the private network namespace of in-private-network.sh");
        ASSERT_TRUE(simulator.start({"--password", QString::fromUtf8(kClassPassword)}));
    }

    // Opens a connection from `from` (this computer when null) and sends
    // nothing.
    RawPeer* connectFrom(const QHostAddress& from)
    {
        clients.push_back(std::make_unique<RawPeer>());
        return clients.back()->connectTo(simulator.port(), from) ? clients.back().get() : nullptr;
    }

    // Signs in a client from `from` (this computer when null); whether it
    // got a place.
    bool signIn(const QHostAddress& from, const QByteArray& password = kClassPassword)
    {
        clients.push_back(std::make_unique<RawPeer>());
        return clients.back()->connectTo(simulator.port(), from) && clients.back()->handshake(password);
    }

    SimulatorProcess simulator;
    std::vector<std::unique_ptr<RawPeer>> clients;
};

// Classmates that sign in from enough addresses to fill the whole table
// take only their share; this computer's programs still get in, up to the
// bound of their address.
TEST_F(SimulatorPlaces, ClassmatesCannotTakeThePlacesOfThisComputer)
{
    int remote = 0;
    for (int address = 1; address <= kMaxClients / kMaxClientsPerAddress; ++address) {
        for (int i = 0; i < kMaxClientsPerAddress; ++i)
            remote += signIn(classmate(address)) ? 1 : 0;
    }
    EXPECT_EQ(remote, kMaxClients - kPlacesForThisComputer);
    EXPECT_FALSE(signIn(classmate(100))) << "a further classmate took a place of this computer";

    int local = 0;
    for (int i = 0; i <= kMaxClientsPerAddress; ++i)
        local += signIn(QHostAddress(), QByteArray()) ? 1 : 0;
    EXPECT_EQ(local, kMaxClientsPerAddress);

    // Nobody who got in was dropped to make room.
    int open = 0;
    for (const auto& client : clients)
        open += client->closedByPeer(0) ? 0 : 1;
    EXPECT_EQ(open, remote + local);
}

// Classmates that connect without end from many addresses, none sending a
// handshake, take each other's places to wait in, the oldest first, but
// never the place of this computer's program that is slow to send its
// handshake. No address holds more than one waiting connection at a time,
// so among all of them the oldest would sooner or later be this computer's.
TEST_F(SimulatorPlaces, WaitingClassmatesCannotPushOutThisComputersHandshake)
{
    constexpr int kAddresses = 40;
    std::vector<RawPeer*> waiting;
    const auto classmatesConnect = [&](int count) {
        for (int i = 0; i < count; ++i) {
            waiting.push_back(connectFrom(classmate(1 + int(waiting.size()) % kAddresses)));
            ASSERT_NE(waiting.back(), nullptr);
        }
    };
    classmatesConnect(kMaxPendingHandshakes);
    RawPeer* const slow = connectFrom(QHostAddress());
    ASSERT_NE(slow, nullptr);
    classmatesConnect(3 * kMaxPendingHandshakes);

    // Once the simulator has taken them all, the newest still wait and the
    // others have gone.
    for (size_t i = 0; i + kMaxPendingHandshakes < waiting.size(); ++i)
        ASSERT_TRUE(waiting[i]->closedByPeer()) << "classmate " << i << " still waits";
    EXPECT_TRUE(slow->handshake()) << "this computer's client was pushed out";
    EXPECT_TRUE(waiting.back()->handshake(kClassPassword)) << "the newest classmate was pushed out";
}

// A full table while classmates still have one place of their share left:
// this computer's programs hold more than the places kept for them, one of
// them still in its handshake. A classmate that comes is refused rather
// than take that one's place.
TEST_F(SimulatorPlaces, AFullTableKeepsThisComputersHandshake)
{
    const int classmates = kMaxClients - kPlacesForThisComputer - 1;
    for (int i = 0; i < classmates; ++i)
        ASSERT_TRUE(signIn(classmate(1 + i / kMaxClientsPerAddress)));
    for (int i = 0; i < kPlacesForThisComputer; ++i)
        ASSERT_TRUE(signIn(QHostAddress(), QByteArray()));
    RawPeer* const slow = connectFrom(kOtherLoopback);
    ASSERT_NE(slow, nullptr);

    RawPeer* const newcomer = connectFrom(classmate(100));
    ASSERT_NE(newcomer, nullptr);
    EXPECT_FALSE(newcomer->handshake(kClassPassword)) << "a classmate got a place on a full table";
    EXPECT_TRUE(slow->handshake()) << "this computer's client was pushed out";
}

} // namespace
