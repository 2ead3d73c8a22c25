/*
 * Checks that fromWideText turns a std::wstring into the same QString as Qt's own conversion, over
 * a table of named cases. Each case is compared twice: once with a written-out string and once
 * with QString::fromStdWString. So the table also fixes how a leading byte order mark and
 * characters beyond the basic plane come out.
 */
#include "WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace Velkor::RovixPivra::Test {
namespace {

// One named input and the QString it must read as.
struct WideCase
{
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* name;
    std::wstring text;
    QString expected;
};

// Each text comes out as Qt's own conversion gives it, which is what the
// code view has always shown.
TEST(WideText, ReadsAsQtConvertsIt)
{
    const WideCase cases[] = {
        {"generated code", L"onevent prox\n\twhen prox.horizontal[2] >= 2000 do\n",
         QStringLiteral("onevent prox\n\twhen prox.horizontal[2] >= 2000 do\n")},
        {"empty", L"", QString()},
        {"other characters of the basic plane", L"caf\u00e9 \u2192 \u4e2d",
         QString::fromUtf16(u"caf\u00e9 \u2192 \u4e2d")},
        {"a character past the basic plane becomes a surrogate pair", L"a\U0001F600b",
         QString::fromUtf16(u"a\U0001F600b")},
        {"a leading byte order mark is dropped", L"\uFEFFab", QStringLiteral("ab")},
        {"a later byte order mark is kept", L"a\uFEFFb", QString::fromUtf16(u"a\uFEFFb")},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = fromWideText(c.text);
        EXPECT_EQ(text, c.expected);
        // Checked apart from the written-out expectation, so the test fails if fromWideText stops
        // matching Qt even where the table is right.
        EXPECT_EQ(text, QString::fromStdWString(c.text));
    }
}

} // namespace
} // namespace Velkor::RovixPivra::Test
