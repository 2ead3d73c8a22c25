#pragma once

#include "VisualProgrammingHost.h"

namespace Velkor {
class KeshEditor;
}

namespace Velkor::RovixPivra::Bench {

// Stands in for the editor's main window: shows the code in a code view as
// the main window does, counts the refreshes, and talks to no robot.
class CodeViewHost : public VisualProgrammingHost
{
public:
    explicit CodeViewHost(KeshEditor* view) : view(view) {}

    int refreshes = 0;
    // Time spent in the code view's refreshes, without the painting.
    double refreshSeconds = 0;
    // What the main window would send to the robot's scratchpad.
    QString text;

    void connectEventsReceived(QObject*, std::function<void(const QVariantMap&)>) override {}
    void displayCode(const QList<QString>& code, int highlighted) override;
    void loadAndRun() override {}
    void stop() override {}
    bool newFile() override { return true; }
    void openFile() override {}
    bool saveFile(bool) override { return true; }
    QString openedFileName() const override { return {}; }

private:
    KeshEditor* view;
};

} // namespace Velkor::RovixPivra::Bench
