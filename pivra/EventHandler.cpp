/*
 * Wraps each event's generated code. Every subclass shown calls prependHeader with its own onevent
 * line, which first appends the footer that copies and displays the new state when a row set it,
 * and then puts that header in front of the entries.
 */
#include "EventHandler.h"

namespace Velkor::RovixPivra {

void Compiler::CodeGenerator::EventHandler::generateAdditionalCode()
{
    if (setsState)
        entries.append({L"\tcall math.copy(state, new_state)\n\tcallsub display_state\n\n", -1});
}

void Compiler::CodeGenerator::EventHandler::prependHeader(const wchar_t* header)
{
    // Qualified so the base version runs. A virtual call here would reach the subclass override,
    // which calls prependHeader again, and recurse without end.
    EventHandler::generateAdditionalCode();
    entries.prepend({header, -1});
}

void ButtonEventHandler::generateAdditionalCode()
{
    prependHeader(L"\nonevent buttons\n");
}

void ProxEventHandler::generateAdditionalCode()
{
    prependHeader(L"\nonevent prox\n");
}

void TapEventHandler::generateAdditionalCode()
{
    prependHeader(L"\nonevent tap\n");
}

void AccEventHandler::generateAdditionalCode()
{
    prependHeader(L"\nonevent acc\n");
}

void ClapEventHandler::generateAdditionalCode()
{
    prependHeader(L"\nonevent mic\n");
}

void TimeoutEventHandler::generateAdditionalCode()
{
    // The timer is one-shot: its handler stops it first.
    prependHeader(L"\nonevent timer0\n\ttimer.period[0] = 0\n");
}

void RemoteControlEventHandler::generateAdditionalCode()
{
    prependHeader(L"\nonevent rc5\n");
}

} // namespace Velkor::RovixPivra
