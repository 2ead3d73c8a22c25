#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::RovixPivra {

class Scene;

// Checks the rows of a scene and turns them into robot program text: a list of
// code blocks (the initialisation block first) and a map from row to block.
class Compiler
{
    Q_DECLARE_TR_FUNCTIONS(Velkor::RovixPivra::Compiler)

public:
    enum ErrorType : std::int32_t
    {
        NoError = 0,
        MissingEvent = 1,
        MissingAction = 2,
        DuplicateEvent = 3
    };

    struct CompilationResult
    {
        CompilationResult() = default;
        CompilationResult(ErrorType errorType, int errorRow, int otherRow);

        bool isSuccessful() const { return errorType == NoError; }
        QString getMessage(bool advanced) const;

        ErrorType errorType = NoError;
        int errorRow = -1;
        int otherRow = -1;
    };

    class CodeGenerator;

    Compiler();
    ~Compiler();
    Compiler(const Compiler&) = delete;
    Compiler& operator=(const Compiler&) = delete;

    CompilationResult compile(const Scene* scene);

    // Block index of the code of a row, -1 for a row that produced no block.
    int getSetToCodeIdMap(int row) const;
    // The whole map, one entry per row up to the last row that produced code.
    const std::vector<int>& getCodeIdMap() const;

    const std::wstring* beginCode() const;
    const std::wstring* endCode() const;

private:
    std::unique_ptr<CodeGenerator> codeGenerator;
    // Row of each event (with its state filter) met so far; looked up once
    // per row of every compilation.
    QHash<QString, int> knownHashes;
};

} // namespace Velkor::RovixPivra
