// The program's document (saving, loading, reading the first format) and
// the undo history of whole-scene snapshots.

#include "CardFocusChain.h"
#include "EventActionsSet.h"
#include "LoadWarning.h"
#include "ProgramBounds.h"
#include "ResizingView.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"

#include <QHash>
#include <QPushButton>
#include <QTextStream>

namespace Velkor::RovixPivra {

namespace {

const QString versionAttribute = QStringLiteral("xml-format-version");
// Room kept around a row scrolled into view, in view pixels.
constexpr int scrollMargin = 50;

QString indexed(const QString& prefix, int index)
{
    return prefix + QString::number(index);
}

// Values of the first format by index ("eb0", "eb1", ... or "ab0", ...),
// up to the first missing one, as "value0", "value1", ...
void copyIndexedValues(const QDomElement& from, const QString& prefix, QDomElement& to,
                       bool swapProximityValues)
{
    for (int i = 0; from.hasAttribute(indexed(prefix, i)); ++i) {
        QString text = from.attribute(indexed(prefix, i));
        // The first format numbered the two sensor states the other way round.
        if (swapProximityValues && text == QLatin1String("1"))
            text = QStringLiteral("2");
        else if (swapProximityValues && text == QLatin1String("2"))
            text = QStringLiteral("1");
        to.setAttribute(indexed(QStringLiteral("value"), i), text);
    }
}

QDomElement createCard(QDomDocument& document, const QString& type, const QString& name)
{
    QDomElement card = document.createElement(QStringLiteral("block"));
    card.setAttribute(QStringLiteral("type"), type);
    card.setAttribute(QStringLiteral("name"), name);
    return card;
}

} // namespace

QDomDocument RovixVisualProgramming::saveToDom() const
{
    if (scene->isEmpty())
        return QDomDocument();
    QDomDocument document(QStringLiteral("tool-plugin-data"));
    QDomElement root = document.createElement(QStringLiteral("pivraroot"));
    root.setAttribute(versionAttribute, 1);
    document.appendChild(root);
    root.appendChild(scene->serialize(document));
    scene->setModified(false);
    return document;
}

bool RovixVisualProgramming::loadFromDom(const QDomDocument& document, bool fromFile,
                                         const DomColumns& columns)
{
    const QDomElement root = document.documentElement();
    if (!root.hasAttribute(versionAttribute))
        return loadFromDom(transformDomToVersion1(document), fromFile);
    // A program beyond what the editor can hold is refused before anything
    // on screen changes.
    const QString refusal = ProgramBounds::check(root.firstChildElement(QStringLiteral("program")));
    if (!refusal.isEmpty()) {
        LoadWarning::show(tr("Loading"), refusal);
        return false;
    }
    QString versionWarning;
    if (root.attribute(versionAttribute) != QLatin1String("1"))
        versionWarning = tr("This file is incompatible with this version of RovixPivra. It might not "
                            "work correctly.");
    loadProgram(document, fromFile, versionWarning, columns);
    return true;
}

void RovixVisualProgramming::loadProgram(const QDomDocument& document, bool fromFile,
                                         const QString& versionWarning, const DomColumns& columns)
{
    loading = true;

    // A file of another version may also hold rows that cannot be read: the
    // user gets one box that says both, not two in a row.
    QStringList rowProblems;
    LoadWarning::Handler previousHandler;
    if (!versionWarning.isEmpty())
        previousHandler = LoadWarning::setHandler(
            [&rowProblems](const QString&, const QString& text) { rowProblems.append(text); });

    // A document without a program holds no rows: the previous file's rows
    // must not stay on screen as if they were its content.
    scene->deserialize(document.documentElement().firstChildElement(QStringLiteral("program")), columns);

    if (!versionWarning.isEmpty()) {
        LoadWarning::setHandler(std::move(previousHandler));
        QStringList text{versionWarning};
        text += rowProblems;
        LoadWarning::show(tr("Incompatible Version"), text.join(QStringLiteral("\n\n")));
    }

    toggleAdvancedMode(scene->getAdvanced(), true, true);
    scene->setModified(!fromFile);
    scene->recompileWithoutSetModified();
    if (!scene->isEmpty())
        showAtSavedPosition();
    resetUndoHistory();
    loading = false;
    // Selections made while the rows were read belong to the previous code.
    dueCode = DueCode::Nothing;
    // The code view, Run and what Run loads follow the program just read,
    // an empty one included; the previous program's code must not stay.
    processCompilationResult();
    if (!scene->compilationResult.isSuccessful())
        showCode({}, -1);

    // Adding the empty last row scrolled the view down to it; a program that
    // was just opened is read from its first row.
    view->recomputeScale();
    view->ensureVisible(scene->getSetRow(0), scrollMargin, scrollMargin);
}

QDomDocument RovixVisualProgramming::transformDomToVersion1(const QDomDocument& document)
{
    const QDomElement oldRoot = document.documentElement();
    const QDomElement oldSettings = oldRoot.firstChildElement(QStringLiteral("settings"));

    QDomDocument converted;
    QDomElement root = converted.createElement(QStringLiteral("pivraroot"));
    root.setAttribute(versionAttribute, QStringLiteral("1"));
    converted.appendChild(root);

    QDomElement settings = converted.createElement(QStringLiteral("settings"));
    settings.setAttribute(QStringLiteral("color-scheme"),
                          oldSettings.attribute(QStringLiteral("color-scheme")));
    root.appendChild(settings);

    QDomElement program = converted.createElement(QStringLiteral("program"));
    const bool advanced = oldSettings.attribute(QStringLiteral("advanced-mode")) == QLatin1String("true");
    program.setAttribute(QStringLiteral("advanced_mode"), advanced ? 1 : 0);
    root.appendChild(program);

    // The first format held one action per element; rows with the same
    // event, values and state filter become one row with all their actions.
    QHash<QString, QDomElement> rowsByCondition;
    for (QDomElement old = oldRoot.firstChildElement(QStringLiteral("buttonset")); !old.isNull();
         old = old.nextSiblingElement(QStringLiteral("buttonset"))) {
        QDomElement row = converted.createElement(QStringLiteral("set"));

        if (old.hasAttribute(QStringLiteral("event-name"))) {
            QString name = old.attribute(QStringLiteral("event-name"));
            if (name == QLatin1String("tap"))
                name = QStringLiteral("acc");
            QDomElement card = createCard(converted, QStringLiteral("event"), name);
            const bool proximity = name == QLatin1String("prox") || name == QLatin1String("proxground");
            copyIndexedValues(old, QStringLiteral("eb"), card, proximity);
            row.appendChild(card);
        }

        bool ok = false;
        int state = old.attribute(QStringLiteral("state")).toInt(&ok, 10);
        if (!ok)
            state = 0;
        if (state >= 0) {
            QDomElement card = createCard(converted, QStringLiteral("state"), QStringLiteral("statefilter"));
            for (int k = 0; k < 4; ++k)
                card.setAttribute(indexed(QStringLiteral("value"), k), (state >> (2 * k)) & 3);
            row.appendChild(card);
        }

        QString key;
        QTextStream stream(&key);
        row.save(stream, 0);
        stream.flush();
        const auto known = rowsByCondition.constFind(key);
        if (known != rowsByCondition.constEnd()) {
            row = *known;
        } else {
            rowsByCondition.insert(key, row);
            program.appendChild(row);
        }

        if (old.hasAttribute(QStringLiteral("action-name"))) {
            QString name = old.attribute(QStringLiteral("action-name"));
            if (name == QLatin1String("statefilter"))
                name = QStringLiteral("setstate");
            QDomElement card = createCard(converted, QStringLiteral("action"), name);
            copyIndexedValues(old, QStringLiteral("ab"), card, false);
            row.appendChild(card);
        }
    }
    return converted;
}

void RovixVisualProgramming::pushUndo()
{
    undoSnapshots.append(scene->toString());
    if (undoSnapshots.size() > maxUndoSnapshots)
        undoSnapshots.removeFirst();
    undoIndex = undoSnapshots.size() - 2;
    undoButton->setEnabled(undoIndex >= 0);
    redoButton->setEnabled(false);
}

void RovixVisualProgramming::resetUndoHistory()
{
    undoButton->setEnabled(false);
    redoButton->setEnabled(false);
    undoSnapshots.clear();
    undoIndex = -1;
    pushUndo();
}

void RovixVisualProgramming::restoreSnapshot(int index)
{
    // The keyboard stays on the control it was on, though its card is built
    // again.
    const CardFocusChain::Place keyboard = CardFocusChain::placeOf(scene->focusItem());
    scene->fromString(undoSnapshots[index]);
    CardFocusChain::focusAt(*scene, keyboard);
    // The scene is already in the snapshot's mode; this only brings the
    // toolbar and palettes in line with it.
    toggleAdvancedMode(scene->getAdvanced(), true, true);
    scene->setModified(true);
    scene->recompileWithoutSetModified();
}

void RovixVisualProgramming::undo()
{
    if (undoIndex < 0)
        return;
    restoreSnapshot(undoIndex);
    --undoIndex;
    undoButton->setEnabled(undoIndex >= 0);
    redoButton->setEnabled(true);
    if (!deviceReady) {
        stopButton->setEnabled(false);
        runButton->setEnabled(false);
    }
}

void RovixVisualProgramming::redo()
{
    if (undoIndex >= undoSnapshots.size() - 2)
        return;
    ++undoIndex;
    restoreSnapshot(undoIndex + 1);
    undoButton->setEnabled(true);
    redoButton->setEnabled(undoIndex < undoSnapshots.size() - 2);
    if (!deviceReady) {
        stopButton->setEnabled(false);
        runButton->setEnabled(false);
    }
}

} // namespace Velkor::RovixPivra
