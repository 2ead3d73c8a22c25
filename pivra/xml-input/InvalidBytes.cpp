#include "InvalidBytes.h"

#include "EncodingNumbers.h"
#include "UnassignedBytes.h"

#include <QTextCodec>

#include <memory>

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

// A byte UTF-7 writes as the character itself: printable ASCII but "\"
// and "~", and tab, line feed and carriage return.
bool isDirectUtf7(uchar byte)
{
    if (byte == '\t' || byte == '\n' || byte == '\r')
        return true;
    return byte >= 0x20 && byte < 0x7f && byte != '\\' && byte != '~';
}

int base64Digit(uchar byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return byte - 'A';
    if (byte >= 'a' && byte <= 'z')
        return byte - 'a' + 26;
    if (byte >= '0' && byte <= '9')
        return byte - '0' + 52;
    if (byte == '+')
        return 62;
    if (byte == '/')
        return 63;
    return -1;
}

// UTF-7 as Qt reads it: "+-" for "+"; otherwise "+" starts UTF-16 units in
// base64 digits, at least one, that any other byte ends ("-" is taken with
// them), leaving no bit over but zero ones. Offsets count the UTF-16 units
// of the text decoded, as the text does.
int firstInUtf7(const QByteArray& bytes, int start)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int size = bytes.size();
    int offset = 0;
    for (int i = start; i < size;) {
        const uchar byte = data[i++];
        if (byte != '+') {
            if (!isDirectUtf7(byte))
                return offset;
            ++offset;
            continue;
        }
        if (i < size && data[i] == '-') {
            ++i;
            ++offset;
            continue;
        }
        const int first = i;
        uint bits = 0;
        int count = 0;
        for (; i < size && base64Digit(data[i]) >= 0; ++i) {
            bits = bits << 6 | uint(base64Digit(data[i]));
            count += 6;
            if (count >= 16) {
                count -= 16;
                bits &= (1u << count) - 1;
                ++offset;
            }
        }
        if (i == first || bits != 0)
            return offset;
        if (i < size && data[i] == '-')
            ++i;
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

// Whether the bytes end within a character: a decoder keeps the first bytes
// of a character for those to come, and the text ends without them. Given a
// line feed after them, it reads a character other than the line feed, or
// U+FFFD; where the bytes end between characters it reads the line feed,
// or nothing in a state that a line feed does not end (after a shift into
// two bytes per character, say).
bool endsWithinCharacter(const QByteArray& bytes, int start, const QTextCodec& codec)
{
    const std::unique_ptr<QTextDecoder> decoder(codec.makeDecoder());
    decoder->toUnicode(bytes.constData() + start, bytes.size() - start);
    const QString after = decoder->toUnicode("\n", 1);
    return !after.isEmpty() && after != QLatin1String("\n");
}

// The earlier of two offsets, -1 standing for none.
int earlier(int first, int second)
{
    if (first < 0)
        return second;
    return second < 0 ? first : qMin(first, second);
}

} // namespace

int InvalidBytes::firstIn(const QByteArray& bytes, int start, const QTextCodec& codec, const QString& text,
                          const QString& declared)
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
    // Its units pass unpaired surrogates on as they are.
    if (mib == utf7Mib)
        return earlier(firstInUtf7(bytes, start), firstUnpairedSurrogate(text));
    // The other decoders put U+FFFD in place of bytes they cannot read. Of
    // the few encodings that can write U+FFFD itself, it was read from the
    // file when the text written again gives the file's bytes.
    int first = text.indexOf(QChar(QChar::ReplacementCharacter));
    if (first >= 0 && codec.fromUnicode(text) == bytes.mid(start))
        first = -1;
    first = earlier(first, firstUnpairedSurrogate(text));
    first = earlier(first, UnassignedBytes::firstIn(bytes, start, codec, declared));
    if (first < 0 && endsWithinCharacter(bytes, start, codec))
        first = text.size();
    return first;
}

} // namespace Velkor::RovixPivra
