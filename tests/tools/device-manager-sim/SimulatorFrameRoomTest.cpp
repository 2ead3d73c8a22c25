// Room for frames not yet whole kept for programs of this computer while
// classmates hold frames. Runs in the private network namespace of
// in-private-network.sh, where every address of 10.77.1.0/24 reaches the
// simulator as a host elsewhere.
#include "ClientMessages.h"
#include "Frame.h"
#include "RawPeer.h"
#include "SimulatorLimits.h"
#include "SimulatorProcess.h"
#include "SkipOrFailInCi.h"

#include <QFile>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace tovra;

namespace {

const QUuid kRobot("{3f0c9a71-52d4-4e8b-a6c1-7d2e9b4f8a13}");
const QByteArray kClassPassword("class password");
// What each classmate sends of a frame it never finishes.
constexpr int kHeldByEach = 1024 * 1024;
constexpr int kClassmatesFillingTheShare = int(frame::kMaxUnfinishedBytesOfOtherComputers / kHeldByEach);
static_assert(frame::kMaxUnfinishedBytesOfOtherComputers % kHeldByEach == 0);
// Twice their share: all of it would go past the whole bound.
constexpr int kClassmates = 2 * kClassmatesFillingTheShare;
static_assert(qint64(kClassmates) * kHeldByEach > qint64(frame::kMaxUnfinishedBytes));
// Besides the unfinished frames, the simulator holds a whole frame's
// payload as it takes it from its socket and the program it keeps from it.
constexpr qint64 kMarginBytes = 2 * qint64(frame::kMaxPayloadSize) + 4 * 1024 * 1024;

QHostAddress classmate(int number)
{
    return QHostAddress(QStringLiteral("10.77.1.%1").arg(number));
}

// The most memory the process has held, in bytes (0 when unknown).
qint64 peakMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// A program to compile and load whose frame has a payload of `payload`
// bytes.
tagged_detached_flatbuffer programOfFrame(uint32_t requestId, size_t payload)
{
    const auto build = [requestId](int length) {
        return messages::compileAndLoadCodeOnVM(requestId, kRobot, QByteArray(length, 'p'),
                                                fb::ProgrammingLanguage_Velkor,
                                                fb::CompilationOptions_NoOption);
    };
    const size_t overhead = build(0).buffer.size();
    tagged_detached_flatbuffer message = build(int(payload - overhead));
    // The string's padding may shift the rest by a few bytes.
    if (message.buffer.size() != payload)
        message = build(int(payload - overhead) - int(message.buffer.size() - payload));
    return message;
}

class SimulatorFrameRoom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ROVIX_PRIVATE_NETWORK") != QLatin1String("1"))
            ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("needs the private network namespace of in-private-network.sh");
#if defined(__SANITIZE_ADDRESS__)
        // Memory that AddressSanitizer keeps back once freed would count as held.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":quarantine_size_mb=0");
        simulator.process().setProcessEnvironment(environment);
#endif
        ASSERT_TRUE(
            simulator.start({"--password", QString::fromUtf8(kClassPassword), "--robot", kRobot.toString()}));
        ASSERT_TRUE(editor.connectTo(simulator.port()) && editor.handshake());
    }

    // Classmates that sign in and each send the start of a frame.
    void classmatesHoldFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            classmates.push_back(std::make_unique<RawPeer>());
            RawPeer& peer = *classmates.back();
            ASSERT_TRUE(peer.connectTo(simulator.port(), classmate(1 + i / sim::kMaxConnectionsPerAddress)) &&
                        peer.handshake(kClassPassword));
        }
        for (const auto& peer : classmates)
            peer->sendRaw(frame::header(2 * kHeldByEach) + QByteArray(kHeldByEach, 'x'));
    }

    SimulatorProcess simulator;
    // A program of this computer, as the editor loading a large program.
    RawPeer editor;
    std::vector<std::unique_ptr<RawPeer>> classmates;
};

// Classmates holding frames past their share: those past it give way, the
// rest keep theirs, and the whole frames of this computer's program are all
// served, up to the largest, with the simulator's memory within the bound.
TEST_F(SimulatorFrameRoom, ClassmatesCannotCrowdOutAWholeFrameOfThisComputer)
{
    const qint64 pid = simulator.process().processId();
    const qint64 before = peakMemory(pid);
    ASSERT_GT(before, 0);
    classmatesHoldFrames(kClassmates);
    EXPECT_TRUE(atMostOpen(classmates, kClassmatesFillingTheShare, 20000));

    uint32_t requestId = 0;
    for (size_t payload : {size_t(2 * 1024 * 1024), size_t(frame::kMaxPayloadSize)}) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            tagged_detached_flatbuffer program = programOfFrame(++requestId, payload);
            ASSERT_EQ(program.buffer.size(), payload);
            editor.send(std::move(program));
            EXPECT_TRUE(editor.nextOf(fb::AnyMessage_CompilationResultSuccess, 20000))
                << "a whole frame of " << payload << " bytes was not served (attempt " << attempt << ")";
            ASSERT_FALSE(editor.closedByPeer(0)) << "this computer's program was dropped";
        }
    }
    EXPECT_EQ(stillOpen(classmates), kClassmatesFillingTheShare)
        << "classmates within their share were dropped";
    const qint64 peak = peakMemory(pid);
    EXPECT_LT(peak - before, qint64(frame::kMaxUnfinishedBytes) + kMarginBytes)
        << "held " << (peak - before) / 1024 << " KiB more than at the start";
}

// Programs of this computer sending frames of the largest size at the same
// time, in pieces that alternate, while classmates hold all of their share:
// classmates give way, as many as needed and no more, and no program of
// this computer is dropped.
class SimulatorFramesAtOnce : public SimulatorFrameRoom, public ::testing::WithParamInterface<int>
{};

TEST_P(SimulatorFramesAtOnce, ClassmatesGiveWayToEveryFrameOfThisComputer)
{
    const int programCount = GetParam();
    std::vector<std::unique_ptr<RawPeer>> others;
    std::vector<RawPeer*> programs{&editor};
    for (int i = 1; i < programCount; ++i) {
        others.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(others.back()->connectTo(simulator.port()) && others.back()->handshake());
        programs.push_back(others.back().get());
    }
    // One more than fits: once one is gone, the others hold all the share.
    classmatesHoldFrames(kClassmatesFillingTheShare + 1);
    ASSERT_TRUE(atMostOpen(classmates, kClassmatesFillingTheShare, 20000));

    std::vector<QByteArray> frames;
    for (int i = 0; i < programCount; ++i) {
        tagged_detached_flatbuffer program = programOfFrame(uint32_t(1 + i), frame::kMaxPayloadSize);
        ASSERT_EQ(program.buffer.size(), frame::kMaxPayloadSize);
        frames.push_back(
            frame::header(uint32_t(program.buffer.size())) +
            QByteArray(reinterpret_cast<const char*>(program.buffer.data()), int(program.buffer.size())));
    }
    constexpr int kPiece = 256 * 1024;
    for (int offset = 0; offset < frames.front().size(); offset += kPiece) {
        for (int i = 0; i < programCount; ++i)
            programs[size_t(i)]->sendRaw(frames[size_t(i)].mid(offset, kPiece));
    }
    for (int i = 0; i < programCount; ++i) {
        EXPECT_TRUE(programs[size_t(i)]->nextOf(fb::AnyMessage_CompilationResultSuccess, 20000))
            << "the frame of program " << i << " was not served";
        EXPECT_FALSE(programs[size_t(i)]->closedByPeer(0)) << "program " << i << " was dropped";
    }
    const int fitting =
        int((frame::kMaxUnfinishedBytes - size_t(programCount) * frame::kMaxPayloadSize) / kHeldByEach);
    EXPECT_GE(stillOpen(classmates), fitting) << "more classmates were dropped than needed";
}

INSTANTIATE_TEST_SUITE_P(Programs, SimulatorFramesAtOnce, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "_programs"; });

} // namespace
