/*
 * Joins several pictures into one multi-size Windows icon file. Each picture is first written by
 * Qt's "ico" writer as a single-picture file. The code checks that file's header, then cuts out
 * its 16-byte directory entry and its image data. The output is a new header carrying the count,
 * the entries with their data offsets rewritten, and the data in the same order. Any failure
 * returns an empty array.
 */
#include "IcoFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace {

constexpr int directoryHeaderSize = 6;
constexpr int directoryEntrySize = 16;
constexpr int entryOffsetField = 12; // 32-bit offset of the picture's data

} // namespace

QByteArray multiSizeIco(const QVector<QImage>& pictures)
{
    QVector<QByteArray> entries;
    QVector<QByteArray> payloads;
    for (const QImage& picture : pictures) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ico");
        if (!writer.write(picture))
            return {};
        const QByteArray single = buffer.data();
        const int headerEnd = directoryHeaderSize + directoryEntrySize;
        // The count field at byte 4 must be 1, and the file must reach past its header and single
        // entry.
        if (single.size() <= headerEnd || qFromLittleEndian<quint16>(single.constData() + 4) != 1)
            return {};
        const quint32 offset =
            qFromLittleEndian<quint32>(single.constData() + directoryHeaderSize + entryOffsetField);
        // The data must start after the header and entry and lie inside the file before it is
        // sliced.
        if (offset < quint32(headerEnd) || offset >= quint32(single.size()))
            return {};
        entries.append(single.mid(directoryHeaderSize, directoryEntrySize));
        payloads.append(single.mid(int(offset)));
    }

    QByteArray file(directoryHeaderSize, '\0');
    qToLittleEndian<quint16>(0, file.data());
    qToLittleEndian<quint16>(1, file.data() + 2); // type: icon
    // The count field is 16 bits wide, so the number of pictures must fit in it.
    qToLittleEndian<quint16>(quint16(entries.size()), file.data() + 4);
    // The first image's data follows the header and all entries: three pictures give 6 + 48 = 54.
    quint32 offset = directoryHeaderSize + directoryEntrySize * entries.size();
    for (int i = 0; i < entries.size(); ++i) {
        QByteArray entry = entries[i];
        qToLittleEndian<quint32>(offset, entry.data() + entryOffsetField);
        file.append(entry);
        offset += quint32(payloads[i].size());
    }
    for (const QByteArray& payload : payloads)
        file.append(payload);
    return file;
}
