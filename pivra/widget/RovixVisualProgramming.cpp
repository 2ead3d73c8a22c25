/*
 * Builds the editor widget: a toolbar grid, event and action palettes on either side of a scene
 * view, and a compilation status row above the view. File, run and code-display requests go to the
 * host, while the scene's signals drive the status row, the Run button and the code view. The
 * dueCode, staleCode and commandDepth fields coordinate that view, so a palette command that
 * recompiles several times shows one outcome when it returns. Run is enabled only while the device
 * is ready and the program compiles. Window geometry and the last exported image's name are kept
 * in QSettings.
 */
#include "RovixVisualProgramming.h"

#include "AboutBox.h"
#include "BlockButton.h"
#include "EventActionsSet.h"
#include "FileNameQuestions.h"
#include "ProgramBounds.h"
#include "ResizingView.h"
#include "Scene.h"
#include "SnapshotWriter.h"
#include "Style.h"
#include "VisualProgrammingHost.h"
#include "WholeSettings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace Velkor::RovixPivra {

namespace {

// Status text style; the error variant only adds a red colour, so switching between them keeps the
// font size.
const QString statusStyle = QStringLiteral("QLabel { font-size: 10pt; }");
const QString errorStatusStyle = QStringLiteral("QLabel { font-size: 10pt; color: rgb(231,19,0); }");
const QString paletteTitleStyle = QStringLiteral("QLabel { font-size: 10pt; font-weight: bold; }");
// Keys into the default QSettings. The geometry key is read and written only while the widget is
// its own window.
const QString geometryKey = QStringLiteral("RovixVisualProgramming/geometry");
const QString snapshotFileNameKey = QStringLiteral("RovixPivra/snapshotFileName");
// The script file the last exported image was made for; empty for a program
// never saved.
const QString snapshotScriptKey = QStringLiteral("RovixPivra/snapshotScript");
// The export dialog's filters. The filter the dialog reports is compared with vectorImageFilter by
// value to pick the format, so the two strings must stay distinct.
const QString rasterImageFilter = QStringLiteral("Images (*.png *.jpg *.bmp *.ppm *.tiff)");
const QString vectorImageFilter = QStringLiteral("Scalable Vector Graphics (*.svg)");
// Room kept around a row scrolled into view, in view pixels.
constexpr int scrollMargin = 50;

} // namespace

// runAnimationFrames starts as runAnimationFrameCount null pixmaps, filled later by
// regenerateRunButtonAnimation.
RovixVisualProgramming::RovixVisualProgramming(VisualProgrammingHost* host)
    : QWidget(nullptr), host(host), scene(new Scene(this)), runAnimationFrames(runAnimationFrameCount)
{
    // Passed before any content exists; debugLog is false as declared.
    scene->setDebugLog(debugLog);
    // Robot events reach onEventsReceived, which makes a program row blink.
    host->connectEventsReceived(this, [this](const QVariantMap& variables) { onEventsReceived(variables); });

    setWindowTitle(tr("Rovix Visual Programming Language"));
    setMinimumSize(400, 400);

    mainLayout = new QVBoxLayout(this);
    toolLayout = new QGridLayout;
    toolLayout->setHorizontalSpacing(0);
    toolLayout->setVerticalSpacing(0);
    mainLayout->addLayout(toolLayout);
    // Separates the toolbar from the content by the style's own vertical spacing.
    mainLayout->addSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));

    // The grid has New/Open and Save/Save as in a 2x2 block in columns 0-1, Help and Screenshot
    // stacked in column 16, and the rest spanning both rows. Expanding spacers in columns 2, 4, 7,
    // 9, 11, 13 and 15 share the spare width.
    newButton = addToolButton(QStringLiteral("filenew"), tr("New"), 0, 0, 1, 1);
    openButton = addToolButton(QStringLiteral("fileopen"), tr("Open"), 0, 1, 1, 1);
    saveButton = addToolButton(QStringLiteral("save"), tr("Save"), 1, 0, 1, 1);
    saveAsButton = addToolButton(QStringLiteral("saveas"), tr("Save as"), 1, 1, 1, 1);
    toolLayoutSpacers[0] = addToolSpacer(2);
    firstSeparator = addToolSeparator(3);
    toolLayoutSpacers[1] = addToolSpacer(4);
    undoButton = addToolButton(QStringLiteral("edit-undo"), tr("Undo"), 0, 5, 2, 1);
    // Undo and Redo start disabled, since there is no edit yet.
    undoButton->setEnabled(false);
    undoButton->setShortcut(QKeySequence::Undo);
    redoButton = addToolButton(QStringLiteral("edit-redo"), tr("Redo"), 0, 6, 2, 1);
    redoButton->setEnabled(false);
    redoButton->setShortcut(QKeySequence::Redo);
    toolLayoutSpacers[2] = addToolSpacer(7);
    runButton = addToolButton(QStringLiteral("play"), tr("Load & Run"), 0, 8, 2, 1);
    // Nothing to run until a robot is ready and the program compiles.
    runButton->setEnabled(false);
    toolLayoutSpacers[3] = addToolSpacer(9);
    stopButton = addToolButton(QStringLiteral("stop"), tr("Stop"), 0, 10, 2, 1);
    toolLayoutSpacers[4] = addToolSpacer(11);
    // Starts on the "off" icon; toggleAdvancedMode swaps it with the "on" one whenever the mode
    // changes.
    advancedButton = addToolButton(QStringLiteral("pivra-advanced_off"), tr("Advanced mode"), 0, 12, 2, 1);
    toolLayoutSpacers[5] = addToolSpacer(13);
    secondSeparator = addToolSeparator(14);
    toolLayoutSpacers[6] = addToolSpacer(15);
    helpButton = addToolButton(QStringLiteral("info"), tr("Help"), 0, 16, 1, 1);
    snapshotButton = addToolButton(QStringLiteral("screenshot"), tr("Screenshot"), 1, 16, 1, 1);

    connect(newButton, &QPushButton::clicked, this, &RovixVisualProgramming::newFile);
    connect(openButton, &QPushButton::clicked, this, &RovixVisualProgramming::openFile);
    connect(saveButton, &QPushButton::clicked, this, &RovixVisualProgramming::save);
    connect(saveAsButton, &QPushButton::clicked, this, &RovixVisualProgramming::saveAs);
    connect(undoButton, &QPushButton::clicked, this, &RovixVisualProgramming::undo);
    connect(redoButton, &QPushButton::clicked, this, &RovixVisualProgramming::redo);
    connect(runButton, &QPushButton::clicked, this, &RovixVisualProgramming::run);
    connect(stopButton, &QPushButton::clicked, this, &RovixVisualProgramming::stop);
    // qOverload<> picks the no-argument slot; there is also a three-argument toggleAdvancedMode.
    connect(advancedButton, &QPushButton::clicked, this,
            qOverload<>(&RovixVisualProgramming::toggleAdvancedMode));
    connect(helpButton, &QPushButton::clicked, this, &RovixVisualProgramming::openHelp);
    connect(snapshotButton, &QPushButton::clicked, this, &RovixVisualProgramming::saveSnapshot);

    contentLayout = new QHBoxLayout;
    mainLayout->addLayout(contentLayout);

    eventsLayout = new QVBoxLayout;
    eventsLabel = new QLabel(tr("Events"));
    // The order matters: setAdvancedPaletteVisible addresses buttons by index, so "timeout" must
    // stay at event index 5, and "timer" and "setstate" at action indexes 4 and 5.
    createPalette(eventsLayout, eventsLabel,
                  {QStringLiteral("button"), QStringLiteral("prox"), QStringLiteral("proxground"),
                   QStringLiteral("acc"), QStringLiteral("clap"), QStringLiteral("timeout")},
                  eventButtons, &RovixVisualProgramming::addEvent);
    // Index 5, an advanced card, is hidden in simple mode.
    eventButtons.last()->hide();
    contentLayout->addLayout(eventsLayout);

    sceneLayout = new QVBoxLayout;
    compilationResultIcon = new QLabel;
    compilationResultText = new QLabel(tr("Compilation success."));
    compilationResultText->setStyleSheet(statusStyle);
    // Needs compilationResultText, created just above, because the icon is sized from its font.
    setStatusIcon(QStringLiteral(":/images/pivra/success.svgz"));
    compilationResultText->setWordWrap(true);
    compilationResultText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    showLineButton = new QPushButton(tr("show line"));
    showLineButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 10pt; }"));
    showLineButton->hide();
    connect(showLineButton, &QPushButton::clicked, this, &RovixVisualProgramming::showErrorLine);
    compilationResultLayout = new QHBoxLayout;
    compilationResultLayout->addWidget(compilationResultIcon);
    // The large stretch gives the text all spare width, leaving the icon and the button at their
    // natural sizes.
    compilationResultLayout->addWidget(compilationResultText, 10000);
    compilationResultLayout->addWidget(showLineButton);
    sceneLayout->addLayout(compilationResultLayout);

    view = new ResizingView(scene);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAcceptDrops(true);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    sceneLayout->addWidget(view);
    // Starts with the first row of the program in view.
    view->centerOn(scene->getSetRow(0));

    // The scene's recompilations, undo points, selection changes, modified state and refused rows
    // are all handled by this widget.
    connect(scene, &Scene::contentRecompiled, this, &RovixVisualProgramming::processCompilationResult);
    connect(scene, &Scene::undoCheckpoint, this, &RovixVisualProgramming::pushUndo);
    connect(scene, &Scene::highlightChanged, this, &RovixVisualProgramming::processHighlightChange);
    connect(scene, &Scene::modifiedStatusChanged, this, &RovixVisualProgramming::modifiedStatusChanged);
    connect(scene, &Scene::rowLimitReached, this, &RovixVisualProgramming::tellRowLimit);
    contentLayout->addLayout(sceneLayout);

    actionsLayout = new QVBoxLayout;
    actionsLabel = new QLabel(tr("Actions"));
    createPalette(actionsLayout, actionsLabel,
                  {QStringLiteral("move"), QStringLiteral("colortop"), QStringLiteral("colorbottom"),
                   QStringLiteral("sound"), QStringLiteral("timer"), QStringLiteral("setstate")},
                  actionButtons, &RovixVisualProgramming::addAction);
    // Simple mode hides the advanced actions at indexes 4 and 5.
    actionButtons[4]->hide();
    actionButtons[5]->hide();
    contentLayout->addLayout(actionsLayout);

    // Application-modal, so the rest of the application waits while this window is open.
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(QStringLiteral(":/images/icons/rovixpivra.svgz")));

    // Records the initial empty program, so there is an undo point before any edit.
    pushUndo();
}

RovixVisualProgramming::~RovixVisualProgramming()
{
    // Runs while the view and the layouts still exist, so the geometry saved is the one shown.
    saveGeometryIfVisible();
    // The scene goes with this widget's children; nothing it reports while
    // they are torn down is of interest.
    scene->blockSignals(true);
}

// The icon name doubles as the object name and picks the resource ":/images/icons/<name>.svgz".
// The button is a flat button that shows a white border while pressed.
QPushButton* RovixVisualProgramming::addToolButton(const QString& icon, const QString& toolTip, int row,
                                                   int column, int rowSpan, int columnSpan)
{
    auto* button = new QPushButton;
    button->setObjectName(icon);
    button->setFlat(true);
    button->setIcon(QIcon(QStringLiteral(":/images/icons/%1.svgz").arg(icon)));
    button->setToolTip(toolTip);
    button->setStyleSheet(QStringLiteral("QPushButton:pressed { border: 1px solid white }"));
    toolLayout->addWidget(button, row, column, rowSpan, columnSpan);
    return button;
}

// The spacer spans both toolbar rows and takes only width, so the buttons stay evenly spread.
QSpacerItem* RovixVisualProgramming::addToolSpacer(int column)
{
    auto* spacer = new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum);
    toolLayout->addItem(spacer, 0, column, 2, 1);
    return spacer;
}

// A sunken vertical line spanning both toolbar rows.
QFrame* RovixVisualProgramming::addToolSeparator(int column)
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    toolLayout->addWidget(line, 0, column, 2, 1);
    return line;
}

// Appends one button per name, so the list order follows names. A click goes to onClick, which
// finds the button through sender(); a card edit inside a button recompiles the scene and records
// an undo point.
void RovixVisualProgramming::createPalette(QVBoxLayout* layout, QLabel* label, const QStringList& names,
                                           QList<BlockButton*>& buttons,
                                           void (RovixVisualProgramming::*onClick)())
{
    for (const QString& name : names)
        buttons.append(new BlockButton(name, this, nullptr));
    label->setStyleSheet(paletteTitleStyle);
    layout->setSpacing(10);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(label);
    for (BlockButton* button : qAsConst(buttons)) {
        layout->addWidget(button);
        connect(button, &BlockButton::clicked, this, onClick);
        connect(button, &BlockButton::contentChanged, scene, &Scene::recompile);
        connect(button, &BlockButton::undoCheckpoint, this, &RovixVisualProgramming::pushUndo);
    }
}

// The icon height is 1.2 times the text's line spacing, truncated; for example, a spacing of 16
// gives 19 pixels.
void RovixVisualProgramming::setStatusIcon(const QString& fileName)
{
    const int size = int(compilationResultText->fontMetrics().lineSpacing() * 1.2);
    compilationResultIcon->setPixmap(pixmapFromSVG(fileName, size));
}

bool RovixVisualProgramming::isModified() const
{
    return scene->isModified();
}

double RovixVisualProgramming::getViewScale() const
{
    return view->getComputedScale();
}

// Does nothing on success, or when errorRow lies outside 0 to setsCount()-1, for example -1 for an
// error with no row.
void RovixVisualProgramming::showErrorLine()
{
    const Compiler::CompilationResult& result = scene->compilationResult;
    if (result.isSuccessful() || result.errorRow < 0 || result.errorRow >= scene->setsCount())
        return;
    // Scrolls just enough to show the row with 50 pixels to spare around it.
    view->ensureVisible(scene->getSetRow(result.errorRow), scrollMargin, scrollMargin);
}

void RovixVisualProgramming::addEvent()
{
    // The sender must be one of this palette's buttons; a direct call or another sender does
    // nothing.
    auto* button = qobject_cast<BlockButton*>(sender());
    if (!button || !eventButtons.contains(button))
        return;
    // While the depth is above zero, processCompilationResult only records what is due.
    // showDueCode then displays it once, after the scene has settled.
    ++commandDepth;
    QGraphicsItem* row = scene->addEvent(button->getName());
    --commandDepth;
    showDueCode();
    // A null row means nothing was added, so there is nothing to scroll to.
    if (row)
        view->ensureVisible(row, scrollMargin, scrollMargin);
}

void RovixVisualProgramming::addAction()
{
    // Checked like addEvent, against the action palette.
    auto* button = qobject_cast<BlockButton*>(sender());
    if (!button || !actionButtons.contains(button))
        return;
    // Defers the code display the same way as addEvent.
    ++commandDepth;
    QGraphicsItem* row = scene->addAction(button->getName());
    --commandDepth;
    showDueCode();
    if (row)
        view->ensureVisible(row, scrollMargin, scrollMargin);
}

void RovixVisualProgramming::tellRowLimit()
{
    // Tells the user the ProgramBounds::maxRows limit, so they know why the click did nothing.
    QMessageBox::information(
        this, tr("Too many lines"),
        tr("A program holds at most %1 lines; no line was added.").arg(ProgramBounds::maxRows));
}

void RovixVisualProgramming::newFile()
{
    // The host may refuse, for example after a cancelled save question; the program is then left
    // as it is.
    if (!host->newFile())
        return;
    scene->reset();
    resetUndoHistory();
    // Refreshes the status row and the code view for the empty program.
    processCompilationResult();
}

void RovixVisualProgramming::openFile()
{
    host->openFile();
}

bool RovixVisualProgramming::save()
{
    return host->saveFile(false);
}

bool RovixVisualProgramming::saveAs()
{
    return host->saveFile(true);
}

void RovixVisualProgramming::run()
{
    // The guard also covers calls made while the button is disabled, for example through its slot.
    if (!runButton->isEnabled())
        return;
    host->loadAndRun();
    // Stops the pulse once the program has been sent.
    stopRunButtonAnimationTimer();
}

void RovixVisualProgramming::stop()
{
    host->stop();
}

void RovixVisualProgramming::toggleAdvancedMode()
{
    // Passes force as false, so leaving advanced mode asks before discarding advanced cards.
    toggleAdvancedMode(!scene->getAdvanced(), false, false);
}

void RovixVisualProgramming::processCompilationResult()
{
    // Set by closeFile around its reset, so the intermediate states are neither shown nor
    // reported.
    if (loading)
        return;

    // Copied, so the status refers to this recompilation even if the scene recompiles again during
    // the calls below.
    const Compiler::CompilationResult result = scene->compilationResult;
    const bool advanced = scene->getAdvanced();
    compilationResultText->setText(result.getMessage(advanced));

    bool success = result.isSuccessful();
    if (success) {
        compilationResultText->setStyleSheet(statusStyle);
        setStatusIcon(QStringLiteral(":/images/pivra/success.svgz"));
        // Outside a command the code shows at once. Inside one it is also kept as stale, so a
        // later failing step in the same command still shows this code.
        dueCode = DueCode::Current;
        if (commandDepth == 0) {
            showDueCode();
        } else {
            // Shown at the command's end, or kept if a later step fails.
            staleCode = scene->getCode();
            staleHighlight = scene->getSelectedSetCodeId();
        }
        updateRunButton();
        // A timer id of 0 means no pulse is running; a second success keeps the running timer.
        if (runAnimationTimer == 0)
            runAnimationTimer = startTimer(50, Qt::CoarseTimer);
        showLineButton->hide();
    } else {
        // With nothing due, the code view is left as it is. Otherwise it shows the last code that
        // compiled, with its selection.
        if (dueCode != DueCode::Nothing) {
            dueCode = DueCode::Stale;
            if (commandDepth == 0)
                showDueCode();
        }
        // A missing card in the last row reads as a hint in normal style. For example, with 3
        // rows, MissingAction at errorRow 2 says "Please add an action", while at errorRow 0 it
        // shows in red with the error icon.
        const bool inLastRow = result.errorRow >= 0 && scene->isSetLast(unsigned(result.errorRow));
        if (result.errorType == Compiler::MissingEvent && inLastRow) {
            compilationResultText->setText(tr("Please add an event"));
            compilationResultText->setStyleSheet(statusStyle);
            setStatusIcon(QStringLiteral(":/images/pivra/missing_block.svgz"));
        } else if (result.errorType == Compiler::MissingAction && inLastRow) {
            compilationResultText->setText(tr("Please add an action"));
            compilationResultText->setStyleSheet(statusStyle);
            setStatusIcon(QStringLiteral(":/images/pivra/missing_block.svgz"));
        } else {
            compilationResultText->setStyleSheet(errorStatusStyle);
            setStatusIcon(QStringLiteral(":/images/pivra/error.svgz"));
        }
        updateRunButton();
        stopRunButtonAnimationTimer();
        showLineButton->show();
    }
    // Emitted on every recompilation handled here, whether or not it succeeded.
    emit compilationOutcome(success);
}

void RovixVisualProgramming::processHighlightChange()
{
    // Selection changes on a failing program leave the code view as it is.
    if (!scene->compilationResult.isSuccessful())
        return;
    // Only the first change since the last display queues a showDueCode, so several changes in one
    // event-loop pass are shown once. Inside a command, that command's own showDueCode does it.
    if (dueCode == DueCode::Nothing) {
        staleCode = scene->getCode();
        if (commandDepth == 0)
            QMetaObject::invokeMethod(this, &RovixVisualProgramming::showDueCode, Qt::QueuedConnection);
    }
    dueCode = DueCode::Current;
    // Kept with staleCode, so a failure that follows still shows the latest selection.
    staleHighlight = scene->getSelectedSetCodeId();
}

void RovixVisualProgramming::showDueCode()
{
    // Clearing before displaying makes a queued or repeated call after this one do nothing.
    switch (std::exchange(dueCode, DueCode::Nothing)) {
    case DueCode::Nothing:
        return;
    case DueCode::Current:
        // Rechecked, because the program may have stopped compiling since the display was made
        // due.
        if (scene->compilationResult.isSuccessful())
            host->displayCode(scene->getCode(), scene->getSelectedSetCodeId());
        return;
    case DueCode::Stale:
        host->displayCode(staleCode, staleHighlight);
        return;
    }
}

void RovixVisualProgramming::showCode(const QStringList& code, int highlighted)
{
    // Cancels anything pending, so a queued showDueCode does not overwrite this display.
    dueCode = DueCode::Nothing;
    host->displayCode(code, highlighted);
}

void RovixVisualProgramming::onEventsReceived(const QVariantMap& variables)
{
    // Blinks rows only while the editor is shown, Run is enabled and no pulse runs, that is, once
    // the current program was loaded.
    if (!isVisible() || !runButton->isEnabled() || runAnimationTimer != 0)
        return;
    QVariant value = variables.value(QStringLiteral("pair_run"));
    if (value.isNull())
        return;
    // Accepts a single value or a list, using its first element. For example, {"pair_run": [2]}
    // blinks row 2 of a 3-row program, while [5] is ignored.
    if (value.canConvert<QVariantList>()) {
        const QVariantList list = value.toList();
        if (!list.isEmpty())
            value = list.first();
    }
    bool ok = false;
    const int row = value.toInt(&ok);
    if (ok && row >= 0 && row < scene->setsCount())
        scene->getSetRow(row)->blink();
}

void RovixVisualProgramming::onDeviceReadyChanged(bool ready)
{
    // Stop depends on readiness alone; Run also needs a compiling program.
    stopButton->setEnabled(ready);
    deviceReady = ready;
    updateRunButton();
}

// Run loads the code on show: only a program that compiles, and only when
// the robot is ready, whichever of the two changed last.
void RovixVisualProgramming::updateRunButton()
{
    runButton->setEnabled(deviceReady && scene->compilationResult.isSuccessful());
}

void RovixVisualProgramming::setAdvancedPaletteVisible(bool visible)
{
    // The indexes match the palette order set in the constructor.
    eventButtons[5]->setVisible(visible);
    actionButtons[4]->setVisible(visible);
    actionButtons[5]->setVisible(visible);
}

void RovixVisualProgramming::toggleAdvancedMode(bool advanced, bool force, bool ignoreSceneCheck)
{
    // ignoreSceneCheck applies the mode even when the scene is already in it, refreshing the icon
    // and the palette.
    if (!ignoreSceneCheck && advanced == scene->getAdvanced())
        return;
    if (advanced) {
        advancedButton->setIcon(QIcon(QStringLiteral(":/images/icons/pivra-advanced_on.svgz")));
        setAdvancedPaletteVisible(true);
        scene->setAdvanced(true);
    } else {
        // Asks only when not forced and the scene has advanced features; No is the default.
        // Declining leaves everything in advanced mode.
        const bool confirmed =
            force || !scene->isAnyAdvancedFeature() ||
            QMessageBox::warning(this, tr("Returning to simple mode"),
                                 tr("Returning to simple mode will discard all advanced blocks and "
                                    "state cards.<p>Are you sure you want to continue?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
        if (confirmed) {
            advancedButton->setIcon(QIcon(QStringLiteral(":/images/icons/pivra-advanced_off.svgz")));
            setAdvancedPaletteVisible(false);
            scene->setAdvanced(false);
        }
    }
    // Runs on both paths; updateBlockButtonImages itself skips the work when the mode is
    // unchanged.
    updateBlockButtonImages();
}

void RovixVisualProgramming::updateBlockButtonImages()
{
    const bool advanced = scene->getAdvanced();
    // The pictures depend on the mode only; an undo or a load in the same
    // mode keeps them.
    if (paletteDrawnFor == int(advanced))
        return;
    // Starts at -1, so the first call always draws.
    paletteDrawnFor = int(advanced);
    for (BlockButton* button : qAsConst(eventButtons))
        button->updateBlockImage(advanced);
    for (BlockButton* button : qAsConst(actionButtons))
        button->updateBlockImage(advanced);
}

// True when the program may be replaced: it is unmodified, the host saved it, or the user
// discarded it. Cancel, or closing the box, returns false.
bool RovixVisualProgramming::preDiscardWarningDialog(bool keepCode)
{
    if (!scene->isModified())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Warning"),
                    tr("The Pivra document has been modified.<p>Do you want to save the changes?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    // Before a new or opened program the code view stays as it is: it shows
    // the next program once there is one, and nothing changes if the user
    // then cancels the file dialog.
    switch (box.exec()) {
    case QMessageBox::Save:
        if (keepCode)
            clearHighlighting(true);
        return host->saveFile(false);
    case QMessageBox::Discard:
        if (keepCode)
            clearHighlighting(true);
        return true;
    default:
        return false;
    }
}

void RovixVisualProgramming::clearHighlighting(bool keepCode)
{
    // A highlight of -1 marks no row. A failing program clears the code view even when keepCode is
    // asked.
    if (keepCode && scene->compilationResult.isSuccessful())
        showCode(scene->getCode(), -1);
    else
        showCode({}, -1);
}

bool RovixVisualProgramming::closeFile()
{
    // A hidden editor has nothing open to close.
    if (!isVisible())
        return true;
    // An empty program is discarded without asking.
    if (!scene->isEmpty() && !preDiscardWarningDialog(true))
        return false;
    clearHighlighting(true);
    // Forces simple mode without asking, as the user has already decided; loading keeps the
    // resulting recompilations silent.
    loading = true;
    toggleAdvancedMode(false, true, false);
    scene->reset();
    resetUndoHistory();
    loading = false;
    return true;
}

void RovixVisualProgramming::closeEvent(QCloseEvent* event)
{
    // A refused close keeps the window open and its geometry unsaved.
    if (closeFile())
        saveGeometryIfVisible();
    else
        event->ignore();
}

// Only a widget shown as a window of its own has a geometry to keep: inside
// the editor's main window, its layout places it, and the window keeps its
// own geometry under this key.
void RovixVisualProgramming::showAtSavedPosition()
{
    // When the key is absent, the empty array is rejected by restoreGeometry and the default
    // geometry stays.
    if (isWindow())
        restoreGeometry(QSettings().value(geometryKey).toByteArray());
    show();
}

void RovixVisualProgramming::saveGeometryIfVisible()
{
    // Written through WholeSettings and committed as one change.
    if (isWindow() && isVisible()) {
        rovix::file_size_limit::WholeSettings settings{QSettings()};
        settings.setValue(geometryKey, saveGeometry());
        settings.commit();
    }
}

void RovixVisualProgramming::openHelp()
{
    Velkor::AboutBox::Parameters parameters;
    parameters.name = QStringLiteral("Rovix Pivra");
    parameters.iconPath = QStringLiteral(":/images/icons/rovixpivra.svgz");
    parameters.description = tr("The Visual Programming Language (Pivra) for the Rovix robot allows to "
                                "program by associating event and actions blocks.");
    parameters.helpUrl = QUrl(tr("https://www.velkor-community.org/rovix/pivra/help"));
    parameters.tags = {"core", "pivra", "packaging", "translation"};
    // Shown with no parent and modally, until the user closes it.
    Velkor::AboutBox box(nullptr, parameters);
    box.exec();
}

void RovixVisualProgramming::saveSnapshot() const
{
    QSettings settings;
    const QString scriptFile = host->openedFileName();
    // SnapshotWriter chooses from the last exported name, the script it was made for, the current
    // script, the documents folder and a translated default name.
    const QString proposed = SnapshotWriter::proposedName(
        settings.value(snapshotFileNameKey).toString(), settings.value(snapshotScriptKey).toString(),
        scriptFile, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        tr("program", "file name proposed for an exported image"));

    // The dialog opens on the format of the name it proposes (raster, the
    // first filter, unless told otherwise).
    QString selectedFilter = SnapshotWriter::isVector(proposed, false) ? vectorImageFilter : QString();
    const QString fileName = tovra::FileNameQuestions::askSaveFileName(
        nullptr, tr("Export program as image"), proposed,
        rasterImageFilter + QStringLiteral(";;") + vectorImageFilter, &selectedFilter);
    // An empty name means the user cancelled.
    if (fileName.isEmpty())
        return;

    // The chosen filter decides the suffix added. isVector then picks the writer from the final
    // name, given that choice; only the SVG writer receives the script name.
    const bool vectorChosen = selectedFilter == vectorImageFilter;
    const QString written = SnapshotWriter::withSuffix(fileName, vectorChosen);
    QString error;
    const bool ok = SnapshotWriter::isVector(written, vectorChosen)
                        ? SnapshotWriter::writeSvg(*scene, written, scriptFile, &error)
                        : SnapshotWriter::writeRaster(*scene, written, &error);
    // On failure the settings keep the previous proposal.
    if (!ok) {
        // The path is the user's and the reason the system's: shown as they
        // are, never read as markup.
        QMessageBox box(QMessageBox::Warning, tr("Export program as image"),
                        tr("The image could not be written to %1: %2.").arg(written, error), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // Proposed again for this program only; an image that could not be
    // written is proposed to no one.
    rovix::file_size_limit::WholeSettings changes(settings);
    changes.setValue(snapshotFileNameKey, written);
    changes.setValue(snapshotScriptKey, scriptFile);
    changes.commit();
}

} // namespace Velkor::RovixPivra
