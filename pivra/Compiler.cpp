/*
 * Checks each row of a scene, stops at the first error, and passes each valid row to the code
 * generator. The generator owns the generated blocks and the row-to-block map that the accessors
 * here expose. compile must run before those accessors return anything for the scene. A failed
 * compile returns before link, so after reset the blocks stay empty.
 */
#include "Compiler.h"

#include "CodeGenerator.h"
#include "EventActionsSet.h"
#include "Scene.h"

namespace Velkor::RovixPivra {

Compiler::CompilationResult::CompilationResult(ErrorType errorType, int errorRow, int otherRow)
    : errorType(errorType), errorRow(errorRow), otherRow(otherRow)
{}

QString Compiler::CompilationResult::getMessage(bool advanced) const
{
    switch (errorType) {
    case NoError:
        return tr("Compilation success");
    case MissingEvent:
        return tr("Line %0: Missing event").arg(errorRow + 1);
    case MissingAction:
        return tr("Line %0: Missing action").arg(errorRow + 1);
    case DuplicateEvent:
        if (advanced)
            return tr("The event and the state condition in line %0 are the same as in line %1")
                .arg(errorRow + 1)
                .arg(otherRow + 1);
        return tr("The event in line %0 is the same as in line %1").arg(errorRow + 1).arg(otherRow + 1);
    }
    return tr("Unknown Pivra error");
}

Compiler::Compiler() : codeGenerator(std::make_unique<CodeGenerator>()) {}

Compiler::~Compiler() = default;

Compiler::CompilationResult Compiler::compile(const Scene* scene)
{
    // Both the hashes and the generator are cleared, so nothing carries over from a previous
    // compilation.
    knownHashes.clear();
    codeGenerator->reset(scene->getAdvanced());
    const bool debugLog = scene->debugLog();

    // The counter runs over empty rows too, so that error rows and the code
    // map use the numbers the user sees.
    int i = 0;
    for (auto it = scene->setsBegin(); it != scene->setsEnd(); ++it, ++i) {
        const EventActionsSet& set = **it;
        if (set.isEmpty())
            continue;
        if (!set.hasEventBlock())
            return {MissingEvent, i, -1};
        if (!set.hasAnyActionBlock())
            return {MissingAction, i, -1};
        // Rows with the same event and state filter conflict, and the error names this row and the
        // earlier one.
        const QString key = set.getEventAndStateFilterHash();
        const auto known = knownHashes.constFind(key);
        if (known != knownHashes.constEnd())
            return {DuplicateEvent, i, known.value()};
        knownHashes.insert(key, i);
        codeGenerator->visit(set, debugLog);
    }
    codeGenerator->link();
    return {};
}

int Compiler::getSetToCodeIdMap(int row) const
{
    const std::vector<int>& map = codeGenerator->getSetToCodeIdMap();
    // Rows out of range, including those after the last row that produced code, give -1.
    if (row < 0 || row >= static_cast<int>(map.size()))
        return -1;
    return map[static_cast<size_t>(row)];
}

const std::vector<int>& Compiler::getCodeIdMap() const
{
    return codeGenerator->getSetToCodeIdMap();
}

const std::wstring* Compiler::beginCode() const
{
    return codeGenerator->getCodeBlocks().data();
}

const std::wstring* Compiler::endCode() const
{
    const std::vector<std::wstring>& blocks = codeGenerator->getCodeBlocks();
    return blocks.data() + blocks.size();
}

} // namespace Velkor::RovixPivra
