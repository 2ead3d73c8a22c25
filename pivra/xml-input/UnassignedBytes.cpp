#include "UnassignedBytes.h"

#include <QTextCodec>

#include <cstddef>

namespace Velkor::RovixPivra {

namespace {

struct CodePage
{
    // Qt's codec.
    const char* codec;
    const char* unassigned;
};

// Each code page Qt reads with a byte it leaves unassigned: the Windows
// code pages read the bytes of their gaps as the C1 controls of their
// numbers, IBM864 reads 0x9F as a zero width space.
constexpr CodePage kCodePages[] = {
    {"windows-1250", "\x81\x83\x88\x90\x98"},
    {"windows-1251", "\x98"},
    {"windows-1252", "\x81\x8d\x8f\x90\x9d"},
    {"windows-1253", "\x81\x88\x8a\x8c\x8d\x8e\x8f\x90\x98\x9a\x9c\x9d\x9e\x9f\xaa"},
    {"windows-1254", "\x81\x8d\x8e\x8f\x90\x9d\x9e"},
    {"windows-1255", "\x81\x8a\x8c\x8d\x8e\x8f\x90\x9a\x9c\x9d\x9e\x9f"},
    {"windows-1257", "\x81\x83\x88\x8a\x8c\x90\x98\x9a\x9c\x9f"},
    {"windows-1258", "\x81\x8a\x8d\x8e\x8f\x90\x9a\x9d\x9e"},
    {"IBM864", "\x9f"},
};

// Qt reads Thai of TIS-620 and of windows-874 with one codec, of
// windows-874's bytes, which reads the gaps of both: windows-874's as C1
// controls, the last bytes of both as private-use characters. TIS-620
// assigns the C1 controls, windows-874 a no-break space to 0xA0.
constexpr char kThaiCodec[] = "TIS-620";
constexpr const char* kTis620Names[] = {"TIS-620", "tis620.2533", "eucTH"};
constexpr char kTis620Unassigned[] = "\xa0\xdb\xdc\xdd\xde\xfc\xfd\xfe\xff";
constexpr char kWindows874Unassigned[] = "\x81\x82\x83\x84\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f\x90"
                                         "\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f\xdb\xdc\xdd\xde\xfc\xfd\xfe\xff";

// Code pages of one or two bytes per character, three after
// `threeByteLead` in EUC-JP, whose codec reads the bytes `alone` from 0x80
// up as characters of one byte, which the code page leaves unassigned;
// every other byte from 0x80 up leads a character. Qt reads EUC-KR and
// Windows 949 with one codec, which reads 0x80 as U+0080 and 0xFF as
// U+F8F7, GB2312, GBK and Windows 936 with one that reads them as the euro
// sign and U+F8F5, Big5 as U+0080 and U+F8F8; EUC-JP reads the C1 controls
// but those that lead characters.
struct MultiByteCodePage
{
    const char* codec;
    const char* alone;
    uchar threeByteLead;
};

constexpr char kChineseCodec[] = "GBK";
constexpr MultiByteCodePage kMultiByteCodePages[] = {
    {"windows-949", "\x80\xff", 0},
    {kChineseCodec, "\x80\xff", 0},
    {"Big5", "\x80\xff", 0},
    {"EUC-JP",
     "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a"
     "\x9b\x9c\x9d\x9e\x9f",
     0x8f},
};

// Windows 936 alone assigns the euro sign to 0x80.
constexpr const char* kWindows936Names[] = {"CP936", "MS936", "windows-936", "windows-936-2000"};
constexpr char kWindows936Assigned[] = "\x80";

// Whether `declared` is one of `names`, whatever their case.
template <std::size_t Count> bool isOneOf(const QString& declared, const char* const (&names)[Count])
{
    for (const char* name : names) {
        if (declared.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first byte from `start` on that is one of `unassigned`, each byte a
// character.
int firstOfSingleBytes(const QByteArray& unassigned, const QByteArray& bytes, int start)
{
    for (int i = start; i < bytes.size(); ++i) {
        if (unassigned.contains(bytes.at(i)))
            return i - start;
    }
    return -1;
}

// The first byte from `start` on that the page's codec reads alone, but
// for those in `assigned`. Each character these code pages read lies
// within the first 65,536, one UTF-16 unit.
int firstOfMultiBytes(const MultiByteCodePage& page, const QByteArray& assigned, const QByteArray& bytes,
                      int start)
{
    const QByteArray alone(page.alone);
    int offset = 0;
    for (int i = start; i < bytes.size(); ++offset) {
        const auto byte = uchar(bytes.at(i));
        if (byte < 0x80)
            i += 1;
        else if (!alone.contains(char(byte)))
            i += byte == page.threeByteLead ? 3 : 2;
        else if (!assigned.contains(char(byte)))
            return offset;
        else
            i += 1;
    }
    return -1;
}

} // namespace

int UnassignedBytes::firstIn(const QByteArray& bytes, int start, const QTextCodec& codec,
                             const QString& declared)
{
    const QByteArray name = codec.name();
    if (name == kThaiCodec)
        return firstOfSingleBytes(isOneOf(declared, kTis620Names) ? kTis620Unassigned : kWindows874Unassigned,
                                  bytes, start);
    for (const CodePage& page : kCodePages) {
        if (name == page.codec)
            return firstOfSingleBytes(page.unassigned, bytes, start);
    }
    for (const MultiByteCodePage& page : kMultiByteCodePages) {
        if (name != page.codec)
            continue;
        const bool windows936 = name == kChineseCodec && isOneOf(declared, kWindows936Names);
        return firstOfMultiBytes(page, windows936 ? kWindows936Assigned : "", bytes, start);
    }
    return -1;
}

} // namespace Velkor::RovixPivra
