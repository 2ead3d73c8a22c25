#pragma once

#include "Compiler.h"

#include <QMap>
#include <QString>

#include <string>
#include <vector>

namespace Velkor::RovixPivra {

class Block;
class EventActionsSet;

// Writes one code entry per row into the handler of the row's robot event,
// then links the handlers into the list of code blocks. All text is wide, and
// numbers are written in the classic locale whatever the user's locale.
class Compiler::CodeGenerator
{
public:
    struct CodeEntry
    {
        std::wstring text;
        int setIndex = -1;
    };
    class EventHandler;

    CodeGenerator();
    ~CodeGenerator();
    CodeGenerator(const CodeGenerator&) = delete;
    CodeGenerator& operator=(const CodeGenerator&) = delete;

    void reset(bool advanced);
    void clearEventHandlers();
    void visit(const EventActionsSet& set, bool debugLog);
    void link();

    std::wstring generateInitialisationCode() const;
    std::wstring indentText() const;

    const std::vector<std::wstring>& getCodeBlocks() const { return codeBlocks; }
    const std::vector<int>& getSetToCodeIdMap() const { return setToCodeIdMap; }

    // Decimal in the classic locale, "-" for negatives.
    static std::wstring number(long long value);

private:
    void visitEventAndStateFilter(const Block* event, const Block* stateFilter, std::wstring& text);
    void visitAction(const Block* action, std::wstring& text, bool& setsState);
    void visitExecFeedback(const EventActionsSet& set, std::wstring& text);
    void visitDebugLog(const EventActionsSet& set, std::wstring& text);
    void visitEndOfLine(std::wstring& text);

    std::wstring visitEventAccPre(const Block* block);
    std::wstring visitEventArrowButtons(const Block* block);
    std::wstring visitEventProx(const Block* block);
    std::wstring visitEventProxGround(const Block* block);
    std::wstring visitEventAcc(const Block* block);
    std::wstring visitActionMove(const Block* block);
    std::wstring visitActionTopColor(const Block* block);
    std::wstring visitActionBottomColor(const Block* block);
    std::wstring visitActionSound(const Block* block);
    std::wstring visitActionTimer(const Block* block);
    std::wstring visitActionSetState(const Block* block, bool& setsState);

    std::wstring proximityCondition(const Block* block, const wchar_t* variable) const;
    std::wstring stateCondition(const Block* stateFilter) const;

    std::vector<std::wstring> codeBlocks;
    std::vector<int> setToCodeIdMap;
    QMap<QString, EventHandler*> eventHandlers;
    bool advanced = false;
    bool soundUsed = false;
    bool eventConditionOpen = false;
    bool stateConditionOpen = false;
};

} // namespace Velkor::RovixPivra
