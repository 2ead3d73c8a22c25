// The texts of received value names, reused between messages.
#include "NameCache.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

using namespace tovra;

namespace {

QString viaCache(NameCache& cache, const QByteArray& bytes)
{
    return cache.text(bytes.constData(), size_t(bytes.size()));
}

// Every byte counts, a zero byte too.
QString decoded(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QByteArray repeated(char c, size_t count)
{
    return QByteArray(int(count), c);
}

// Pairs of names that a cache keyed carelessly would mix up.
struct NamePair
{
    const char* what;
    QByteArray first;
    QByteArray second;
};

TEST(NameCache, TellsApartNamesThatLookAlike)
{
    constexpr size_t held = NameCache::kMaxNameBytes;
    const NamePair pairs[] = {
        {"same hash", "var_1018868", "var_1814201"},
        {"one a prefix of the other", "speed", "speed2"},
        {"differing in the last held byte", repeated('a', held - 1) + 'b', repeated('a', held - 1) + 'c'},
        {"differing only past the held length", repeated('a', held) + 'b', repeated('a', held) + 'c'},
        {"held and one byte too long", repeated('a', held), repeated('a', held + 1)},
        {"differing after a zero byte", QByteArray("a\0b", 3), QByteArray("a\0c", 3)},
        {"malformed UTF-8", "\xff", "\xfe\xfe"},
    };
    ASSERT_EQ(NameCache::hash("var_1018868", 11), NameCache::hash("var_1814201", 11));
    for (const NamePair& pair : pairs) {
        NameCache cache;
        for (int round = 0; round < 2; ++round) {
            for (const QByteArray& name : {pair.first, pair.second}) {
                EXPECT_EQ(viaCache(cache, name), decoded(name)) << pair.what << ", round " << round;
            }
        }
    }
}

// A robot's names come back in every message; each must be found again,
// not decoded anew, however alike they are.
TEST(NameCache, KeepsAWorkingSetOfSimilarNames)
{
    NameCache cache;
    std::vector<QString> first;
    for (int i = 0; i < 256; ++i)
        first.push_back(viaCache(cache, "event_" + QByteArray::number(i).rightJustified(3, '0')));
    for (int i = 0; i < 256; ++i) {
        const QString again = viaCache(cache, "event_" + QByteArray::number(i).rightJustified(3, '0'));
        EXPECT_EQ(again, first[size_t(i)]);
        EXPECT_EQ(again.constData(), first[size_t(i)].constData()) << "name " << i << " decoded anew";
    }
    EXPECT_EQ(cache.size(), 256u);
}

// A peer that sends ever new names cannot grow the cache, and every name
// still reads right.
TEST(NameCache, StaysBoundedUnderEverNewNames)
{
    NameCache cache;
    for (int i = 0; i < int(20 * NameCache::kSlots); ++i) {
        const QByteArray name = "n" + QByteArray::number(i);
        ASSERT_EQ(viaCache(cache, name), decoded(name));
        ASSERT_LE(cache.size(), NameCache::kSlots);
    }
    EXPECT_EQ(viaCache(cache, "n7"), QStringLiteral("n7"));
}

} // namespace
