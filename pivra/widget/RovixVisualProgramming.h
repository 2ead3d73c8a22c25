#pragma once

#include "DomColumns.h"

#include <QDomDocument>
#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <array>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace Velkor::RovixPivra {

class BlockButton;
class ResizingView;
class Scene;
class VisualProgrammingHost;

// The visual programming editor as the main window shows it: a toolbar, the
// palettes of event and action cards on either side of the program, and the
// compilation status above it. File and robot commands go to its host;
// the program's document, undo history, image export and the Run button's
// pulse while a freshly compiled program waits to be loaded live here.
class RovixVisualProgramming : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxUndoSnapshots = 50;
    static constexpr int runAnimationFrameCount = 17;

    // The host is not owned and outlives the widget.
    explicit RovixVisualProgramming(VisualProgrammingHost* host);
    ~RovixVisualProgramming() override;

    bool isModified() const;
    double getViewScale() const;
    bool preDiscardWarningDialog(bool keepCode);
    void toggleAdvancedMode(bool advanced, bool force, bool ignoreSceneCheck);
    void clearHighlighting(bool keepCode);
    void showAtSavedPosition();
    void saveGeometryIfVisible();
    void updateBlockButtonImages();

    // The program as a "tool-plugin-data" document; null for an empty
    // program. Saving marks the program unmodified.
    QDomDocument saveToDom() const;
    // False, with a warning and nothing changed, for a program beyond what
    // the editor holds (ProgramBounds). Warnings about cards name where the
    // text the document was read from holds them, their columns turned into
    // characters by `columns`.
    bool loadFromDom(const QDomDocument& document, bool fromFile, const DomColumns& columns = DomColumns());
    // Reads a document of the first format into the present one.
    virtual QDomDocument transformDomToVersion1(const QDomDocument& document);

    void regenerateRunButtonAnimation(const QSize& size);
    float computeScale(QResizeEvent* event, int iconSize);
    void stopRunButtonAnimationTimer();

    // Read access for the main window's neighbours and for tests.
    Scene* getScene() const { return scene; }
    ResizingView* getView() const { return view; }

signals:
    void modifiedStatusChanged(bool modified);
    void compilationOutcome(bool success);

public slots:
    void showErrorLine();
    bool closeFile();
    void openHelp();
    void saveSnapshot() const;
    void addEvent();
    void addAction();
    void newFile();
    void openFile();
    bool save();
    bool saveAs();
    void run();
    void stop();
    void toggleAdvancedMode();
    void pushUndo();
    void undo();
    void redo();
    void processCompilationResult();
    void processHighlightChange();
    void onEventsReceived(const QVariantMap& variables);
    void onDeviceReadyChanged(bool ready);

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* addToolButton(const QString& icon, const QString& toolTip, int row, int column, int rowSpan,
                               int columnSpan);
    QSpacerItem* addToolSpacer(int column);
    QFrame* addToolSeparator(int column);
    void createPalette(QVBoxLayout* layout, QLabel* label, const QStringList& names,
                       QList<BlockButton*>& buttons, void (RovixVisualProgramming::*onClick)());
    void setAdvancedPaletteVisible(bool visible);
    void setStatusIcon(const QString& fileName);
    void updateRunButton();
    void resetUndoHistory();
    void restoreSnapshot(int index);
    void loadProgram(const QDomDocument& document, bool fromFile, const QString& versionWarning,
                     const DomColumns& columns);
    void showCode(const QStringList& code, int highlighted);
    void showDueCode();
    // Why the row asked for was not added.
    void tellRowLimit();

    bool debugLog = false;
    VisualProgrammingHost* host = nullptr;
    ResizingView* view = nullptr;
    Scene* scene = nullptr;
    bool loading = false;
    bool deviceReady = false;
    // What the code view is due to show. An edit selects its row before it
    // recompiles and may change the selection again after: the view shows
    // the outcome once, when the recompilation is done, when the widget's
    // own command returns, or for a bare selection change once control
    // returns to the event loop. When the edit does not compile, the code
    // still shown keeps the tint of the selection made on it.
    enum class DueCode
    {
        Nothing,
        Current, // the program's code and selection as they are
        Stale    // the code the selection was made on
    };
    DueCode dueCode = DueCode::Nothing;
    QStringList staleCode;
    int staleHighlight = -1;
    int commandDepth = 0;
    // The mode the palette pictures were drawn for: -1 none yet.
    int paletteDrawnFor = -1;
    QVector<QString> undoSnapshots;
    int undoIndex = -1;
    QList<BlockButton*> eventButtons;
    QList<BlockButton*> actionButtons;
    QLabel* eventsLabel = nullptr;
    QLabel* actionsLabel = nullptr;
    QLabel* compilationResultText = nullptr;
    QLabel* compilationResultIcon = nullptr;
    QPushButton* showLineButton = nullptr;
    QGridLayout* toolLayout = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* saveAsButton = nullptr;
    QPushButton* undoButton = nullptr;
    QPushButton* redoButton = nullptr;
    QPushButton* runButton = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* advancedButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* snapshotButton = nullptr;
    QFrame* firstSeparator = nullptr;
    QFrame* secondSeparator = nullptr;
    std::array<QSpacerItem*, 7> toolLayoutSpacers{};
    QVector<QPixmap> runAnimationFrames;
    int runAnimationFrame = 0;
    int runAnimationTimer = 0;
    QVBoxLayout* mainLayout = nullptr;
    QHBoxLayout* contentLayout = nullptr;
    QVBoxLayout* eventsLayout = nullptr;
    QVBoxLayout* sceneLayout = nullptr;
    QHBoxLayout* compilationResultLayout = nullptr;
    QVBoxLayout* actionsLayout = nullptr;

    friend class RovixVisualProgrammingProbe;
};

} // namespace Velkor::RovixPivra
