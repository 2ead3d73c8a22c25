#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace Velkor::RovixPivra {

class DomColumns;

// Reads XML from files and other programs within bounds that no real program
// comes near, checked before a DOM is built: the DOM parser recurses once per
// nesting level and expands entities in memory, so a small hostile file could
// otherwise exhaust the stack or the memory; and every reader checks each
// attribute of an element against all the others, so that one element of
// hundreds of thousands of attributes would hold it for minutes. Markup that
// costs the readers more than its size is refused before any reader runs
// (MarkupScan); the nesting of elements is checked by a stream reader.
class XmlInput
{
public:
    // Rows of a visual program, the empty last row included: ProgramBounds
    // refuses more, and the editor adds none beyond.
    static constexpr int kMaxProgramRows = 4000;
    // The most one row takes in a script file the editor saves, for any row
    // its reader accepts: one event card, one state card and six action
    // cards of any kinds, the same kind repeated too. The costliest action
    // card is a sound of six long notes, none of them a rest: 114 bytes of
    // card and 201 of code, nearly twice what a card of any other kind
    // takes. A proximity event with every sensor between two thresholds of
    // four digits, a state card that tests every state and six such sound
    // cards write 921 bytes of cards, and the code made of them 1,778 more
    // (three tabs before each line, every "<" written as "&lt;", a row
    // number of four digits).
    static constexpr qint64 kMaxRowBytes = 921 + 1778;
    // Room for what a script holds besides its rows: the robot's name and
    // its group's events and constants, the code that sets up and the heads
    // of the event handlers (1.4 KiB for a robot of no events of its own).
    static constexpr qint64 kMaxHeadBytes = 64 * 1024;
    // The largest file read, in whole MiB as messages name it (11 MiB): every
    // program the editor holds saves to a file that it and pivra-dump read
    // again, and what is read stays in proportion to such a program.
    static constexpr qint64 kMaxBytes =
        (kMaxProgramRows * kMaxRowBytes + kMaxHeadBytes + (1 << 20) - 1) / (1 << 20) * (1 << 20);
    // The deepest nesting of elements accepted; a script file needs 8.
    static constexpr int kMaxDepth = 32;
    // The most attributes an element may carry; a card has at most 11, a
    // row of the first document format 18.
    static constexpr int kMaxAttributes = 32;

    struct Outcome
    {
        enum Kind
        {
            Read,
            Unreadable,
            TooLarge,
            // Not well-formed, nested too deep, declaring entities or
            // attributes, with an element of too many attributes, in an
            // encoding unknown or other than the one declared, or with bytes
            // that are no character in its encoding; where the problem was
            // found is given.
            Malformed
        };
        Kind kind = Read;
        QString message;
        int line = 0;
        int column = 0;

        bool ok() const { return kind == Read; }
    };

    // Reads a whole regular file, unless it is larger than kMaxBytes. A
    // folder, a named pipe or a device is refused as Unreadable, and never
    // waited on.
    static Outcome readFile(const QString& path, QByteArray* content);
    // Builds `document` from bytes in their encoding, found as XML finds it
    // (XmlEncoding); and, when `columns` is given, what turns the columns of
    // its nodes into characters.
    static Outcome parse(const QByteArray& content, QDomDocument* document, DomColumns* columns = nullptr);

    // "larger than 11 MiB", for messages.
    static QString sizeLimitText();
};

} // namespace Velkor::RovixPivra
