/*
 * Converts TXT records between the wire's list of entries and a key/value map.
 */
#include "TxtRecord.h"

TxtRecord::Map TxtRecord::parse(const QList<QByteArray>& entries)
{
    Map map;
    for (const QByteArray& entry : entries) {
        const int equals = entry.indexOf('=');
        const QByteArray key = equals < 0 ? entry : entry.left(equals);
        if (key.isEmpty() || map.contains(key))
            continue;
        map.insert(key, equals < 0 ? QByteArray() : entry.mid(equals + 1));
    }
    return map;
}

QList<QByteArray> TxtRecord::entries(const Map& map)
{
    QList<QByteArray> list;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        list.append(it.key() + '=' + it.value());
    return list;
}
