#pragma once

#include "../ProgramText.h"
#include "BlockButton.h"
#include "RecordingHost.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"

#include <QDomDocument>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class QLabel;
class QPushButton;
class QSpacerItem;

namespace Velkor::RovixPivra {

class BlockButton;

// Reads the editing widget's inner state for the tests.
class RovixVisualProgrammingProbe
{
public:
    explicit RovixVisualProgrammingProbe(RovixVisualProgramming& widget) : w(widget) {}

    int undoIndex() const { return w.undoIndex; }
    const QVector<QString>& snapshots() const { return w.undoSnapshots; }
    QPushButton* undoButton() const { return w.undoButton; }
    QPushButton* redoButton() const { return w.redoButton; }
    QPushButton* runButton() const { return w.runButton; }
    QPushButton* stopButton() const { return w.stopButton; }
    QPushButton* advancedButton() const { return w.advancedButton; }
    QPushButton* newButton() const { return w.newButton; }
    QPushButton* saveButton() const { return w.saveButton; }
    QPushButton* saveAsButton() const { return w.saveAsButton; }
    QPushButton* openButton() const { return w.openButton; }
    QPushButton* helpButton() const { return w.helpButton; }
    QPushButton* snapshotButton() const { return w.snapshotButton; }
    QPushButton* showLineButton() const { return w.showLineButton; }
    QLabel* statusText() const { return w.compilationResultText; }
    QLabel* statusIcon() const { return w.compilationResultIcon; }
    const QList<BlockButton*>& eventButtons() const { return w.eventButtons; }
    const QList<BlockButton*>& actionButtons() const { return w.actionButtons; }
    QSpacerItem* spacer(int i) const { return w.toolLayoutSpacers[std::size_t(i)]; }
    bool animating() const { return w.runAnimationTimer != 0; }
    int animationTimerId() const { return w.runAnimationTimer; }
    int animationPosition() const { return w.runAnimationFrame; }
    const QVector<QPixmap>& frames() const { return w.runAnimationFrames; }
    bool deviceReady() const { return w.deviceReady; }

private:
    RovixVisualProgramming& w;
};

namespace Test {

// A "tool-plugin-data" document holding `programText` under a version-1 root.
QDomDocument document(const QString& programText, const QString& version = QStringLiteral("1"));
QDomDocument parse(const QString& xml);

// Answers the next modal dialog once it runs its own event loop; the
// answer receives the dialog. Returns at once.
void answerNextModal(std::function<void(QWidget*)> answer);
// Clicks the button of the next message box with the given role button.
void answerNextMessageBox(int standardButton, QString* seenText = nullptr);

// The widget with a recording host, shown as the editor shows it.
class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the program as a file would, then forgets what the window saw.
    void load(const QString& programText);
    // The cards of each row: E event, S state filter, A per action; e.g.
    // "ESA|S" for one row and the empty last row of an advanced program.
    QString rowShape() const;
    QString snapshotOnScreen() const;
    Scene& scene() const { return *widget->getScene(); }
    RecordingHost::Log& log() const { return window->log; }

    // Stands in for the main window, the widget's host.
    std::unique_ptr<RecordingHost> window;
    std::unique_ptr<RovixVisualProgramming> widget;
    std::unique_ptr<RovixVisualProgrammingProbe> probe;
    QStringList warnings;
};

} // namespace Test
} // namespace Velkor::RovixPivra
