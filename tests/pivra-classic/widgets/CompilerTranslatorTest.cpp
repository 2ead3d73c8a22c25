/*
 * Checks that CompilerTranslator turns error codes into their English texts, in one data-driven
 * test that builds a translator for each row. The placeholders %0 to %4 come back unfilled, and
 * codes 0 to 73 give compiler messages while 74 to 137 give token names. Any code past 137, or
 * negative, gives "Unknown error".
 */
#include "CompilerTranslator.h"

#include <QtTest>

using Velkor::CompilerTranslator;
using Velkor::ErrorCode;

class CompilerTranslatorTest : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
};

void CompilerTranslatorTest::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // The rows probe each edge: the first and last message, the first and last token, 138 and
    // beyond, and -1.
    QTest::newRow("first") << 0 << "Broken target description: not enough room for internal variables";
    QTest::newRow("placeholders stay") << 4 << "%0 is not a defined variable, do you mean %1?";
    QTest::newRow("line label") << 14 << "Line: ";
    QTest::newRow("column label") << 15 << " Col: ";
    QTest::newRow("five placeholders")
        << 57 << "Argument %0 (%1) of function %2 is of size %3, function definition demands size %4";
    QTest::newRow("last error message") << 73 << "Expecting a condition, found a %0 instead";
    QTest::newRow("first token") << 74 << "end of stream";
    QTest::newRow("quoted token") << 98 << "( (open parenthesis)";
    QTest::newRow("last token") << 137 << "unknown";
    QTest::newRow("fallback") << 138 << "Unknown error";
    QTest::newRow("past the end") << 139 << "Unknown error";
    QTest::newRow("far past the end") << 100000 << "Unknown error";
    QTest::newRow("negative") << -1 << "Unknown error";
}

void CompilerTranslatorTest::messages()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    CompilerTranslator translator;
    // Any int, even one outside the enum's values, is cast to ErrorCode; the translator's wide
    // string is converted before the comparison.
    QCOMPARE(QString::fromStdWString(translator.translate(static_cast<ErrorCode>(code))), message);
}

QTEST_MAIN(CompilerTranslatorTest)
#include "CompilerTranslatorTest.moc"
