/*
 * Turns each row into a text entry filed under the handler of its robot event, then links all
 * handlers into the final list of code blocks. reset empties the handlers and output before a
 * compilation. visit runs once per row and builds the row's text in order: event condition, state
 * filter, each action, the pair_run line, an optional debug line, then the closing ends. link asks
 * each non-empty handler for its additional code, puts the initialisation block first and records
 * which block each row landed in. eventConditionOpen and stateConditionOpen are shared between the
 * visit steps, so indentText and visitEndOfLine match the conditions that were opened.
 */
#include "CodeGenerator.h"

#include "Block.h"
#include "EventActionsSet.h"
#include "EventHandler.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace Velkor::RovixPivra {

namespace {

// An event card narrows its event when it has a value set; the acc card in
// tap mode has none that matters (its orientation is always 0 then).
bool eventHasCondition(const Block* event)
{
    // An event with no value set has no condition, whatever its kind.
    if (!event->isAnyValueSet())
        return false;
    return !(event->getName() == QLatin1String("acc") && event->getValue(0) == 0);
}

// Maps an event card to its key in eventHandlers. proxground shares the prox handler, a button
// card with value 5 non-zero goes to rc5, and an acc card with value 0 equal to 0 goes to tap. Any
// other name is its own key; a name with no handler makes visit skip the row.
QString handlerKey(const Block* event)
{
    const QString name = event->getName();
    if (name == QLatin1String("proxground"))
        return QStringLiteral("prox");
    if (name == QLatin1String("button") && event->getValue(5) != 0)
        return QStringLiteral("rc5");
    if (name == QLatin1String("acc") && event->getValue(0) == 0)
        return QStringLiteral("tap");
    return name;
}

} // namespace

// The keys must match those handlerKey returns and those generateInitialisationCode looks up,
// since it dereferences the acc, timeout and clap handlers directly.
Compiler::CodeGenerator::CodeGenerator()
{
    eventHandlers.insert(QStringLiteral("button"), new ButtonEventHandler);
    eventHandlers.insert(QStringLiteral("prox"), new ProxEventHandler);
    eventHandlers.insert(QStringLiteral("tap"), new TapEventHandler);
    eventHandlers.insert(QStringLiteral("acc"), new AccEventHandler);
    eventHandlers.insert(QStringLiteral("clap"), new ClapEventHandler);
    eventHandlers.insert(QStringLiteral("timeout"), new TimeoutEventHandler);
    eventHandlers.insert(QStringLiteral("rc5"), new RemoteControlEventHandler);
}

Compiler::CodeGenerator::~CodeGenerator()
{
    // Deletes every handler the constructor allocated; copying is deleted in the header, so each
    // handler has exactly one owner.
    qDeleteAll(eventHandlers);
}

// Written by hand rather than through a stream: no locale can add grouping
// or other digits, and it is the generator's most frequent call.
std::wstring Compiler::CodeGenerator::number(long long value)
{
    // 24 wide characters are more than the 20 needed by the longest value, LLONG_MIN: 19 digits
    // and the sign.
    wchar_t digits[24];
    wchar_t* end = digits + sizeof(digits) / sizeof(digits[0]);
    wchar_t* begin = end;
    // Negating in unsigned arithmetic keeps LLONG_MIN exact, where -value would overflow; for
    // example, -42 gives a magnitude of 42.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    // The do/while writes at least one digit, so 0 gives "0". Digits fill the buffer from its end
    // backwards, so 305 writes 5, then 0, then 3.
    do {
        *--begin = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--begin = L'-';
    return std::wstring(begin, end);
}

void Compiler::CodeGenerator::reset(bool advanced)
{
    // Must run before the first visit of each compilation. It empties the handlers' entries and
    // the linked output, and closes any condition left open.
    clearEventHandlers();
    codeBlocks.clear();
    setToCodeIdMap.clear();
    this->advanced = advanced;
    soundUsed = false;
    eventConditionOpen = false;
    stateConditionOpen = false;
}

void Compiler::CodeGenerator::clearEventHandlers()
{
    // Only the entries and flags are cleared; the handler objects stay, so the keys from the
    // constructor remain valid.
    for (EventHandler* handler : qAsConst(eventHandlers)) {
        handler->entries.clear();
        handler->setsState = false;
    }
}

void Compiler::CodeGenerator::visit(const EventActionsSet& set, bool debugLog)
{
    const Block* event = set.getEventBlock();
    // value() gives nullptr for an unknown key, so such a row produces no code and no map entry.
    EventHandler* handler = eventHandlers.value(handlerKey(event));
    if (!handler)
        return;

    // Rows without any condition go before the first conditional row of their
    // handler, so that a conditional row's code is not cut short by them.
    int position = handler->entries.size();
    // Only rows with neither advanced features nor an event condition are moved forward. The
    // search stops at the first entry whose text contains "if " or "when "; if none does, the
    // entry is still appended.
    if (!set.isAnyAdvancedFeature() && !eventHasCondition(event)) {
        for (int i = 0; i < handler->entries.size(); ++i) {
            const std::wstring& text = handler->entries[i].text;
            if (text.find(L"if ") != std::wstring::npos || text.find(L"when ") != std::wstring::npos) {
                position = i;
                break;
            }
        }
    }

    std::wstring text;
    // This assigns rather than appends, so it also starts the row's text. It sets the open flags
    // that every following step indents by.
    visitEventAndStateFilter(event, set.getStateFilterBlock(), text);
    for (int i = 0; i < set.actionBlocksCount(); ++i)
        visitAction(set.getActionBlock(i), text, handler->setsState);
    visitExecFeedback(set, text);
    if (debugLog)
        visitDebugLog(set, text);
    // Closes the conditions in reverse order of opening and clears both flags, so the next row
    // starts again at one tab.
    visitEndOfLine(text);
    text += L"\n";
    // The row number travels with the text so that link can map rows to blocks.
    handler->entries.insert(position, CodeEntry{std::move(text), set.getRow()});
}

void Compiler::CodeGenerator::link()
{
    bool anyEntries = false;
    for (EventHandler* handler : qAsConst(eventHandlers)) {
        if (handler->entries.isEmpty())
            continue;
        // Runs only for handlers that received entries.
        handler->generateAdditionalCode();
        anyEntries = true;
    }
    // With no entries anywhere, the code blocks stay empty (not even an initialisation block) and
    // so does the map.
    if (!anyEntries)
        return;

    // The initialisation block is built only after all visits, because soundUsed is set while
    // visiting sound actions.
    codeBlocks.push_back(generateInitialisationCode());
    std::vector<std::pair<int, int>> rowToBlock;
    int largestSetIndex = 0;
    // QMap iterates in key order, so blocks follow alphabetical handler keys, not row order.
    // Entries with a negative setIndex get a block but no map entry.
    for (const EventHandler* handler : qAsConst(eventHandlers)) {
        for (const CodeEntry& entry : handler->entries) {
            codeBlocks.push_back(entry.text);
            if (entry.setIndex >= 0) {
                rowToBlock.emplace_back(entry.setIndex, static_cast<int>(codeBlocks.size()) - 1);
                largestSetIndex = std::max(largestSetIndex, entry.setIndex);
            }
        }
    }
    // The map covers rows 0 to largestSetIndex, with -1 for rows without code. For example, rows 0
    // and 3 in blocks 2 and 1 give [2, -1, -1, 1].
    setToCodeIdMap.assign(static_cast<size_t>(largestSetIndex) + 1, -1);
    for (const auto& [row, block] : rowToBlock)
        setToCodeIdMap[static_cast<size_t>(row)] = block;
}

// Adds only what the visits used: state variables in advanced mode, angle when the acc handler has
// entries, note buffers and the wave table when any sound was written, and timer or clap setup for
// their handlers. The output reset always follows.
std::wstring Compiler::CodeGenerator::generateInitialisationCode() const
{
    std::wstring text;
    if (advanced)
        text += L"# variables for state\n"
                L"var state[4] = [0,0,0,0]\n"
                L"var new_state[4] = [0,0,0,0]\n"
                L"\n";
    if (!eventHandlers.value(QStringLiteral("acc"))->entries.isEmpty())
        text += L"# variable for angle\n"
                L"var angle\n";
    if (soundUsed)
        text += L"# variables for notes\n"
                L"var notes[6]\n"
                L"var durations[6]\n"
                L"var note_index = 6\n"
                L"var note_count = 6\n"
                L"var wave[142]\n"
                L"var i\n"
                L"var wave_phase\n"
                L"var wave_intensity\n"
                L"\n# compute a sinus wave for sound\n"
                L"for i in 0:141 do\n"
                L"\twave_phase = (i-70)*468\n"
                L"\tcall math.cos(wave_intensity, wave_phase)\n"
                L"\twave[i] = wave_intensity/256\n"
                L"end\n"
                L"call sound.wave(wave)\n";
    if (!eventHandlers.value(QStringLiteral("timeout"))->entries.isEmpty())
        text += L"# stop timer 0\n"
                L"timer.period[0] = 0\n";
    if (!eventHandlers.value(QStringLiteral("clap"))->entries.isEmpty())
        text += L"# setup threshold for detecting claps\n"
                L"mic.threshold = 250\n";
    text += L"# reset outputs\n"
            L"call sound.system(-1)\n"
            L"call leds.top(0,0,0)\n"
            L"call leds.bottom.left(0,0,0)\n"
            L"call leds.bottom.right(0,0,0)\n"
            L"call leds.circle(0,0,0,0,0,0,0,0)\n";
    if (advanced)
        text += L"\n# subroutine to display the current state\n"
                L"sub display_state\n"
                L"\tcall leds.circle(0,state[1]*32,0,state[3]*32,0,state[2]*32,0,state[0]*32)\n";
    if (soundUsed)
        text += L"\n# when a note is finished, play the next note\n"
                L"onevent sound.finished\n"
                L"\tif note_index != note_count then\n"
                L"\t\tcall sound.freq(notes[note_index], durations[note_index])\n"
                L"\t\tnote_index += 1\n"
                L"\tend\n";
    return text;
}

std::wstring Compiler::CodeGenerator::indentText() const
{
    // One tab for the body of an event handler, plus one per open condition, so both open gives
    // three tabs.
    std::wstring text = L"\t";
    if (eventConditionOpen)
        text += L"\t";
    if (stateConditionOpen)
        text += L"\t";
    return text;
}

void Compiler::CodeGenerator::visitEventAndStateFilter(const Block* event, const Block* stateFilter,
                                                       std::wstring& text)
{
    std::wstring opening;
    // The flags are set only when the matching opening is written, so a row without conditions
    // stays at one tab.
    if (eventHasCondition(event)) {
        const QString name = event->getName();
        const bool remoteControl = name == QLatin1String("button") && event->getValue(5) != 0;
        // The acc card computes angle before its when, so the condition can compare it.
        if (name == QLatin1String("acc"))
            opening += visitEventAccPre(event);
        // Remote-control codes are tested with if/then; other conditions use when/do.
        opening += remoteControl ? L"\tif " : L"\twhen ";
        if (name == QLatin1String("button"))
            opening += visitEventArrowButtons(event);
        else if (name == QLatin1String("prox"))
            opening += visitEventProx(event);
        else if (name == QLatin1String("proxground"))
            opening += visitEventProxGround(event);
        else if (name == QLatin1String("acc"))
            opening += visitEventAcc(event);
        opening += remoteControl ? L" then\n " : L" do\n";
        eventConditionOpen = true;
    }
    if (stateFilter && stateFilter->isAnyValueSet()) {
        // Inside an open event condition, the state test gets one extra tab.
        if (eventConditionOpen)
            opening += L"\t";
        opening += L"\tif " + stateCondition(stateFilter) + L" then\n";
        stateConditionOpen = true;
    }
    text = std::move(opening);
}

void Compiler::CodeGenerator::visitAction(const Block* action, std::wstring& text, bool& setsState)
{
    // Empty action slots are skipped; a name with no branch below adds nothing.
    if (!action)
        return;
    const QString name = action->getName();
    if (name == QLatin1String("move"))
        text += visitActionMove(action);
    else if (name == QLatin1String("colortop"))
        text += visitActionTopColor(action);
    else if (name == QLatin1String("colorbottom"))
        text += visitActionBottomColor(action);
    else if (name == QLatin1String("sound"))
        text += visitActionSound(action);
    else if (name == QLatin1String("timer"))
        text += visitActionTimer(action);
    else if (name == QLatin1String("setstate"))
        text += visitActionSetState(action, setsState);
}

void Compiler::CodeGenerator::visitExecFeedback(const EventActionsSet& set, std::wstring& text)
{
    // Written before visitEndOfLine, so it sits inside the open conditions at their indent.
    text += indentText() + L"emit pair_run " + number(set.getRow()) + L"\n";
}

void Compiler::CodeGenerator::visitDebugLog(const EventActionsSet& set, std::wstring& text)
{
    text += indentText() + L"_emit debug_log [";
    // For example, words 0x12 and 0xab give "[0x12, 0xab]". The classic locale keeps digit
    // grouping out.
    const QVector<quint16> words = set.getContentCompressed();
    if (!words.isEmpty()) {
        std::wostringstream stream;
        stream.imbue(std::locale::classic());
        stream << std::hex << std::showbase;
        for (quint16 word : words)
            stream << word << L", ";
        std::wstring list = stream.str();
        // Reached only when at least one word was written, so removing the trailing ", " is always
        // in range.
        list.resize(list.size() - 2);
        text += list;
    }
    text += L"]\n";
}

void Compiler::CodeGenerator::visitEndOfLine(std::wstring& text)
{
    if (stateConditionOpen) {
        if (eventConditionOpen)
            text += L"\t";
        text += L"\tend\n";
        stateConditionOpen = false;
    }
    if (eventConditionOpen) {
        text += L"\tend\n";
        eventConditionOpen = false;
    }
}

} // namespace Velkor::RovixPivra
