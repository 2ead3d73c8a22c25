#pragma once

#include "DeviceManagerPeer.h"
#include "RovixDeviceManagerClient.h"
#include "RovixPivraApplication.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QLabel;
namespace Velkor {
class KeshEditor;
namespace RovixPivra {
class RovixVisualProgramming;
}
} // namespace Velkor

// A main window following robot `kRobot` of an in-process device manager.
// The file dialogs and warnings answer from the fixture.
class WindowFixture : public ::testing::Test
{
protected:
    static const QUuid kRobot;
    static const QUuid kOther;
    static const QUuid kGroup;
    // The id the in-process device manager gives in its handshake.
    static const QUuid kPeerId;

    void SetUp() override;
    void TearDown() override;

    // Connects the client to the peer (again, after a disconnection).
    void connectPeer();
    // The peer reports one robot with this status; returns once the client
    // has it.
    void report(const QUuid& id, tovra::fb::NodeStatus status, const QString& name = QStringLiteral("R1"));
    // Reports `kRobot` Ready and waits for the editing widget.
    void makeReady();
    // A three-row program loaded into the editing widget, as if edited.
    void editProgram();

    QLabel* statusLabel() const;
    Velkor::KeshEditor* codeView() const;
    Velkor::RovixPivra::RovixVisualProgramming* editingWidget() const;
    QVector<tovra::test::ReceivedFrame> sent(tovra::fb::AnyMessage type) const;
    int runCommands() const;

    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return tovra::test::DeviceManagerPeer::waitUntil(condition, timeoutMs);
    }
    static void settle()
    {
        waitUntil([] { return false; }, 100);
    }

    QTemporaryDir dir;
    std::unique_ptr<tovra::test::DeviceManagerPeer> peer;
    std::unique_ptr<tovra::RovixDeviceManagerClient> client;
    std::unique_ptr<Velkor::RovixPivraApplication> window;

    // What the dialogs were asked and answer.
    QString saveAnswer;
    QString openAnswer;
    QStringList dialogStarts;
    QStringList warnings;
};
