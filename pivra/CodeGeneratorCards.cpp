// Condition and action text of each card kind.
#include "Block.h"
#include "CodeGenerator.h"

#include <array>

namespace Velkor::RovixPivra {

namespace {

using Text = std::wstring;

// Remote-control codes of the five arrows; left and right have a third code.
constexpr std::array<std::array<int, 3>, 5> remoteArrowCodes{{
    {80, 32, -1},
    {85, 17, 77},
    {81, 33, -1},
    {86, 16, 78},
    {87, 13, -1},
}};
// The keypad code is chosen by the selected index in mode 2; for example, index 9 gives code 17.
constexpr std::array<int, 12> remoteKeypadCodes{1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 0, 16};
// Frequencies by the note index held in the low byte of a sound value; index 5 is the rest, with
// frequency 0.
constexpr std::array<int, 6> noteFrequencies{262, 311, 370, 440, 524, 0};
// Indexed by the duration index held in the second byte of a sound value.
constexpr std::array<int, 3> noteDurations{-1, 7, 14};
constexpr int restNote = 5;
// Orientation steps per quarter turn of the accelerometer card.
constexpr int accResolution = 6;

// An empty list gives empty text; no separator is written before the first term.
Text join(const std::vector<Text>& terms, const wchar_t* separator)
{
    Text text;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (i > 0)
            text += separator;
        text += terms[i];
    }
    return text;
}

// Only the array's size is used, as a bounds check on an index that may be negative.
template <size_t N> bool inTable(const std::array<int, N>&, int index)
{
    return index >= 0 && static_cast<size_t>(index) < N;
}

} // namespace

Text Compiler::CodeGenerator::visitEventAccPre(const Block* block)
{
    // Mode 2 computes angle from acc[1] and acc[2], mode 1 from acc[0] and acc[2], and any other
    // mode writes nothing.
    switch (block->getValue(0)) {
    case 2:
        return L"\tcall math.atan2(angle, acc[1], acc[2])\n";
    case 1:
        return L"\tcall math.atan2(angle, acc[0], acc[2])\n";
    default:
        return {};
    }
}

Text Compiler::CodeGenerator::visitEventArrowButtons(const Block* block)
{
    // Value 5 holds the mode: 1 selects arrows, 2 the keypad, and anything else the five buttons.
    // Value 6 holds the selection in the first two modes.
    const int mode = block->getValue(5);
    const int selected = block->getValue(6);
    if (mode == 1) {
        // An out-of-range selection gives empty condition text.
        if (selected < 0 || static_cast<size_t>(selected) >= remoteArrowCodes.size())
            return {};
        const auto& codes = remoteArrowCodes[static_cast<size_t>(selected)];
        // For example, selection 1 gives "rc5.command == 85 or rc5.command == 17 or rc5.command ==
        // 77".
        Text text = L"rc5.command == " + number(codes[0]) + L" or rc5.command == " + number(codes[1]);
        if (codes[2] >= 0)
            text += L" or rc5.command == " + number(codes[2]);
        return text;
    }
    if (mode == 2) {
        if (!inTable(remoteKeypadCodes, selected))
            return {};
        return L"rc5.command == " + number(remoteKeypadCodes[static_cast<size_t>(selected)]);
    }
    static const wchar_t* const names[] = {L"forward", L"left", L"backward", L"right", L"center"};
    std::vector<Text> terms;
    // Each of values 0 to 4 that is above zero adds a term, and the terms are joined with and.
    for (unsigned i = 0; i < 5; ++i) {
        if (block->getValue(i) > 0)
            terms.push_back(Text(L"button.") + names[i] + L" == 1");
    }
    return join(terms, L" and ");
}

// Shared by the prox and proxground cards, which differ only in the sensor array they test.
Text Compiler::CodeGenerator::proximityCondition(const Block* block, const wchar_t* variable) const
{
    // The last two values are the low and high thresholds, not sensor states.
    const unsigned count = block->valuesCount();
    if (count < 2)
        return {};
    // For example, 9 values give 7 sensors, with the low threshold in value 7 and the high one in
    // value 8.
    const unsigned sensors = count - 2;
    const Text low = number(block->getValue(sensors));
    const Text high = number(block->getValue(sensors + 1));
    std::vector<Text> terms;
    for (unsigned i = 0; i < sensors; ++i) {
        const Text sensor = Text(variable) + L"[" + number(i) + L"]";
        // State 1 tests at or above high, 2 at or below low, and 3 between them; any other state
        // adds no term.
        switch (block->getValue(i)) {
        case 1:
            terms.push_back(sensor + L" >= " + high);
            break;
        case 2:
            terms.push_back(sensor + L" <= " + low);
            break;
        case 3:
            terms.push_back(sensor + L" >= " + low + L" and " + sensor + L" <= " + high);
            break;
        default:
            break;
        }
    }
    return join(terms, L" and ");
}

Text Compiler::CodeGenerator::visitEventProx(const Block* block)
{
    return proximityCondition(block, L"prox.horizontal");
}

Text Compiler::CodeGenerator::visitEventProxGround(const Block* block)
{
    return proximityCondition(block, L"prox.ground.delta");
}

Text Compiler::CodeGenerator::visitEventAcc(const Block* block)
{
    // Roll counts its orientation the other way round from the angle.
    const int orientation = block->getValue(1);
    // For example, with value 0 equal to 2 and orientation 2: centre is 2*16384/6 = 5461 and
    // halfWidth is 1365, giving angle >= 4096 and angle < 6826.
    const int d = block->getValue(0) == 1 ? -orientation : orientation;
    const int centre = d * 16384 / accResolution;
    const int halfWidth = 8192 / accResolution;
    Text text;
    // At d = ±accResolution the centre is ±16384 and one bound is dropped; for example, d = 6
    // gives only angle >= 15019.
    if (d != -accResolution)
        text = L"angle >= " + number(centre - halfWidth);
    if (d != accResolution) {
        if (!text.empty())
            text += L" and ";
        text += L"angle < " + number(centre + halfWidth);
    }
    return text;
}

Text Compiler::CodeGenerator::visitActionMove(const Block* block)
{
    const Text ind = indentText();
    return ind + L"motor.left.target = " + number(block->getValue(0)) + L"\n" + ind +
           L"motor.right.target = " + number(block->getValue(1)) + L"\n";
}

Text Compiler::CodeGenerator::visitActionTopColor(const Block* block)
{
    return indentText() + L"call leds.top(" + number(block->getValue(0)) + L"," + number(block->getValue(1)) +
           L"," + number(block->getValue(2)) + L")\n";
}

Text Compiler::CodeGenerator::visitActionBottomColor(const Block* block)
{
    const Text ind = indentText();
    const Text rgb =
        number(block->getValue(0)) + L"," + number(block->getValue(1)) + L"," + number(block->getValue(2));
    return ind + L"call leds.bottom.left(" + rgb + L")\n" + ind + L"call leds.bottom.right(" + rgb + L")\n";
}

Text Compiler::CodeGenerator::visitActionSound(const Block* block)
{
    const Text ind = indentText();
    std::vector<int> notes;
    std::vector<int> durations;
    // Each value packs the note index in its low byte and the duration index in the next byte. For
    // example, 0x0203 is note 3 (440) with duration index 2 (14).
    for (unsigned i = 0; i < block->valuesCount(); ++i) {
        const int value = block->getValue(i);
        notes.push_back(value & 0xff);
        durations.push_back((value >> 8) & 0xff);
    }

    // Trailing rests play nothing, so they are dropped.
    size_t m = notes.size();
    // For example, notes [0, 5, 5] leave m = 1.
    while (m > 0 && notes[m - 1] == restNote)
        --m;
    if (m == 0)
        return ind + L"# zero notes in sound block\n";

    // A run of rests becomes one rest as long as the whole run.
    std::vector<Text> frequencies;
    std::vector<Text> lengths;
    int pendingRest = 0;
    // A rest followed by another rest only adds its duration to pendingRest. The last rest of the
    // run then writes frequency 0 with the sum, so rests of 7, 7 and 14 become one entry of 28.
    for (size_t i = 0; i < m; ++i) {
        // Out-of-range indices fall back to duration 0 or frequency 0.
        const int duration = inTable(noteDurations, durations[i]) ? noteDurations[size_t(durations[i])] : 0;
        if (notes[i] == restNote && i + 1 < m && notes[i + 1] == restNote) {
            pendingRest += duration;
            continue;
        }
        const int frequency = inTable(noteFrequencies, notes[i]) ? noteFrequencies[size_t(notes[i])] : 0;
        frequencies.push_back(number(frequency));
        lengths.push_back(number(pendingRest + duration));
        pendingRest = 0;
    }

    // Set only when notes are written, which makes generateInitialisationCode add the note buffers
    // and the sound.finished handler.
    soundUsed = true;
    const long long k = static_cast<long long>(frequencies.size());
    // Copies k entries into notes and durations and plays the first one. note_index starts at 1,
    // so the sound.finished handler plays the rest up to note_count.
    return ind + L"call math.copy(notes[0:" + number(k - 1) + L"], [" + join(frequencies, L", ") + L"])\n" +
           ind + L"call math.copy(durations[0:" + number(k - 1) + L"], [" + join(lengths, L", ") + L"])\n" +
           ind + L"note_index = 1\n" + ind + L"note_count = " + number(k) + L"\n" + ind +
           L"call sound.freq(notes[0], durations[0])\n";
}

Text Compiler::CodeGenerator::visitActionTimer(const Block* block)
{
    return indentText() + L"timer.period[0] = " + number(block->getValue(0)) + L"\n";
}

Text Compiler::CodeGenerator::visitActionSetState(const Block* block, bool& setsState)
{
    const Text ind = indentText();
    Text text;
    for (unsigned i = 0; i < block->valuesCount(); ++i) {
        const int value = block->getValue(i);
        // Value 1 writes 1 and value 2 writes 0; any other value leaves new_state[i] alone and
        // does not mark setsState.
        if (value != 1 && value != 2)
            continue;
        text += ind + L"new_state[" + number(i) + L"] = " + (value == 1 ? L"1" : L"0") + L"\n";
        setsState = true;
    }
    return text;
}

Text Compiler::CodeGenerator::stateCondition(const Block* stateFilter) const
{
    std::vector<Text> terms;
    // Values 1 and 2 test state[i] against 1 and 0, other values add nothing, and the terms are
    // joined with and.
    for (unsigned i = 0; i < stateFilter->valuesCount(); ++i) {
        const int value = stateFilter->getValue(i);
        if (value == 1)
            terms.push_back(L"state[" + number(i) + L"] == 1");
        else if (value == 2)
            terms.push_back(L"state[" + number(i) + L"] == 0");
    }
    return join(terms, L" and ");
}

} // namespace Velkor::RovixPivra
