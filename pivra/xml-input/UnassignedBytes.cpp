#include "UnassignedBytes.h"

#include <QTextCodec>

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

} // namespace

QByteArray UnassignedBytes::of(const QTextCodec& codec, const QString& declared)
{
    const QByteArray name = codec.name();
    if (name == kThaiCodec) {
        for (const char* tis620 : kTis620Names) {
            if (declared.compare(QLatin1String(tis620), Qt::CaseInsensitive) == 0)
                return kTis620Unassigned;
        }
        return kWindows874Unassigned;
    }
    for (const CodePage& page : kCodePages) {
        if (name == page.codec)
            return page.unassigned;
    }
    return {};
}

} // namespace Velkor::RovixPivra
