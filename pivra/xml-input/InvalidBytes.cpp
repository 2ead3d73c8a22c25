#include "InvalidBytes.h"

#include "EncodingNumbers.h"

#include <QTextCodec>

namespace Velkor::RovixPivra {

namespace {

using namespace encoding_numbers;

bool isSurrogate(uint code)
{
    return code >= 0xd800 && code <= 0xdfff;
}

// UTF-8 as Unicode defines it: no sequence longer than needed, none for a
// surrogate or beyond U+10FFFF, none cut short. Offsets count the UTF-16
// units of the text decoded, as the text does.
int firstInUtf8(const QByteArray& bytes, int start)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int size = bytes.size();
    int offset = 0;
    for (int i = start; i < size;) {
        const uchar lead = data[i];
        if (lead < 0x80) {
            ++i;
            ++offset;
            continue;
        }
        int length = 0;
        uint code = 0;
        uint smallest = 0;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1fu;
            smallest = 0x80;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0fu;
            smallest = 0x800;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07u;
            smallest = 0x10000;
        } else {
            return offset;
        }
        if (size - i < length)
            return offset;
        for (int k = 1; k < length; ++k) {
            if ((data[i + k] & 0xc0) != 0x80)
                return offset;
            code = (code << 6) | (data[i + k] & 0x3fu);
        }
        if (code < smallest || code > 0x10ffff || isSurrogate(code))
            return offset;
        i += length;
        offset += code >= 0x10000 ? 2 : 1;
    }
    return -1;
}

// Every unit a number of Unicode outside the surrogates, and no bytes left
// over.
int firstInUtf32(const QByteArray& bytes, int start, bool bigEndian)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    int offset = 0;
    int i = start;
    for (; i + 4 <= bytes.size(); i += 4) {
        const uint code =
            bigEndian
                ? uint(data[i]) << 24 | uint(data[i + 1]) << 16 | uint(data[i + 2]) << 8 | uint(data[i + 3])
                : uint(data[i + 3]) << 24 | uint(data[i + 2]) << 16 | uint(data[i + 1]) << 8 | uint(data[i]);
        if (code > 0x10ffff || isSurrogate(code))
            return offset;
        offset += code >= 0x10000 ? 2 : 1;
    }
    return i == bytes.size() ? -1 : offset;
}

// A high surrogate not followed by a low one, or a low one alone.
int firstUnpairedSurrogate(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            return i;
    }
    return -1;
}

} // namespace

int InvalidBytes::firstIn(const QByteArray& bytes, int start, const QTextCodec& codec, const QString& text)
{
    const int mib = codec.mibEnum();
    if (mib == utf8Mib)
        return firstInUtf8(bytes, start);
    if (mib == utf32Mib || mib == utf32BigEndianMib || mib == utf32LittleEndianMib) {
        const bool bigEndian =
            mib == utf32BigEndianMib ||
            (mib == utf32Mib && bytes.startsWith(QByteArray::fromRawData("\0\0\xfe\xff", 4)));
        return firstInUtf32(bytes, start, bigEndian);
    }
    // Every unit passes as it is, a U+FFFD too: only surrogates can be
    // unpaired, and a byte left over.
    if (mib == utf16Mib || mib == utf16BigEndianMib || mib == utf16LittleEndianMib) {
        const int unpaired = firstUnpairedSurrogate(text);
        if (unpaired < 0 && (bytes.size() - start) % 2 != 0)
            return text.size();
        return unpaired;
    }
    // Every byte is a character of ISO-8859-1.
    if (mib == latin1Mib)
        return -1;
    // The other decoders put U+FFFD in place of bytes they cannot read. Of
    // the few encodings that can write U+FFFD itself, it was read from the
    // file when the text written again gives the file's bytes.
    int first = text.indexOf(QChar(QChar::ReplacementCharacter));
    if (first >= 0 && codec.fromUnicode(text) == bytes.mid(start))
        first = -1;
    const int unpaired = firstUnpairedSurrogate(text);
    if (unpaired >= 0 && (first < 0 || unpaired < first))
        first = unpaired;
    return first;
}

} // namespace Velkor::RovixPivra
