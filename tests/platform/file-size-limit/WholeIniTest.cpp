// What Qt writes for a set of settings is judged whole, and every shorter
// part of it (all that a write stopped early leaves) cut, whatever the keys
// and values hold: groups, the general group, line breaks, bytes, lists,
// characters outside ASCII.
#include "WholeIni.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One parameter set: a name for the test, and the values, which are set in the order listed.
struct Case
{
    const char* name;
    // Slashes in a key place it in groups: "a/b/c" is key c in group a/b.
    std::vector<std::pair<const char*, QVariant>> values;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class WholeIni : public testing::TestWithParam<Case>
{};

TEST_P(WholeIni, OnlyAllThatQtWroteIsWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.conf"));
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& value : GetParam().values)
        settings.setValue(QString::fromUtf8(value.first), value.second);
    settings.sync();
    ASSERT_EQ(settings.status(), QSettings::NoError);
    QFile file(path);
    // The open may fail only when there are no values. The empty content then read is still judged
    // whole.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) || GetParam().values.empty());
    const QByteArray written = file.readAll();
    // The keys isWholeIni() checks the content against, as this QSettings reports them after the
    // sync.
    const QStringList keys = settings.allKeys();

    EXPECT_TRUE(rovix::file_size_limit::isWholeIni(written, keys)) << written.toStdString();
    // Every strict prefix, from empty to one byte short, must be judged not whole. For example, a
    // 40-byte file is checked through 40 prefixes, and an empty file through none.
    for (int size = 0; size < written.size(); ++size)
        EXPECT_FALSE(rovix::file_size_limit::isWholeIni(written.left(size), keys)) << size << " bytes";
}

// Each test is named after its case, so names must be unique and contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeIni,
    testing::Values(
        Case{"NoKeys", {}}, Case{"OneKeyOutsideAnyGroup", {{"value", true}}},
        Case{"GroupsAndKeysOutside", {{"a/x", 1}, {"b/y", "two"}, {"z", 3}, {"a/w", 4}}},
        Case{"TheGeneralGroupAndKeysOutside", {{"General/x", 1}, {"x", 2}, {"general/y", 3}}},
        Case{"GroupsWithinGroups", {{"a/b/c", 1}, {"a/b/d", 2}, {"a/e", 3}}},
        Case{"LineBreaksInValues", {{"text", "one\ntwo\r\nthree\n"}, {"g/bytes", QByteArray("\n\n\0\n", 4)}}},
        Case{"AWindowsGeometry", {{"w/geometry", QByteArray::fromHex("01d9d0cb0003000000000a0a0000000a")}}},
        Case{"Lists",
             {{"list", QStringList{"a", "b,c", ""}}, {"one", QStringList{"only"}}, {"none", QStringList{}}}},
        Case{"EmptyAndSpacedValues", {{"empty", ""}, {"spaced", "  both ends  "}, {"quoted", "\"q\";="}}},
        Case{"CharactersOutsideAscii", {{"g/text", QStringLiteral("été 中文 \u00ff")}, {"ü/ß", 1}}},
        Case{"KeysThatNeedEscaping", {{"a key/with space", 1}, {"semi;colon/eq=uals", 2}, {"[bracket]", 3}}},
        Case{"OtherTypes", {{"rect", QRect(1, 2, 3, 4)}, {"url", QUrl("file:///tmp")}, {"real", 0.1}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
