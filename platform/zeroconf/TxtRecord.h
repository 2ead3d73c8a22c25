#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

// A DNS-SD TXT record as key/value pairs. On the wire it is a list of
// strings of the form "key=value"; the value may itself hold "=".
class TxtRecord
{
public:
    using Map = QMap<QByteArray, QByteArray>;

    // Splits each entry at its first "=". An entry without "=" is a key with
    // an empty value; an entry with an empty key is ignored, and of a key
    // given twice only the first occurrence counts.
    static Map parse(const QList<QByteArray>& entries);

    // The entries of a map, one "key=value" per key, in key order.
    static QList<QByteArray> entries(const Map& map);
};
