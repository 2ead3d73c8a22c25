// Places of the simulator's client table kept for programs of this
// computer. Runs in the private network namespace of in-private-network.sh,
// where every address of 10.77.1.0/24 reaches the simulator as a host
// elsewhere: the simulator counts all of 127.0.0.0/8 as this computer.
#include "RawPeer.h"
#include "SimulatorLimits.h"
#include "SimulatorProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tovra::sim::kPlacesForThisComputer;
// The simulator program runs with its default bounds.
constexpr int kMaxClients = tovra::sim::kMaxConnections;
constexpr int kMaxClientsPerAddress = tovra::sim::kMaxConnectionsPerAddress;

const QByteArray kClassPassword("class password");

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
            GTEST_SKIP() << "needs the private network namespace of in-private-network.sh";
        ASSERT_TRUE(simulator.start({"--password", QString::fromUtf8(kClassPassword)}));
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

} // namespace
