#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace Velkor::RovixPivra {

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
    // The largest file read. A script of 1,000 rows takes about 0.4 MiB.
    static constexpr qint64 kMaxBytes = qint64(4) * 1024 * 1024;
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
            // attributes, with an element of too many attributes, or in an
            // encoding unknown or other than the one declared; where the
            // problem was found is given.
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
    // (XmlEncoding).
    static Outcome parse(const QByteArray& content, QDomDocument* document);

    // "larger than 4 MiB", for messages.
    static QString sizeLimitText();
};

} // namespace Velkor::RovixPivra
