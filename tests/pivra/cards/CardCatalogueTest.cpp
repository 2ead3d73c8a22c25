/*
 * Checks the thirteen cards that the factory builds by name, with one parameterised case per card.
 * Each case covers identity, defaults and packed words, the block element and drag data that carry
 * the values, resetValues, and whether every part that takes input lies inside the card. Further
 * tests cover names and data the factory refuses, how missing or unreadable value attributes load,
 * and out-of-range values that each card bounds in setValue and on loading alike. The last test
 * covers the isAnyValueSet and isAnyAdvancedFeature rules. valuesOf reads values by index up to
 * valuesCount; setValues writes as many as its list holds.
 */
#include "Block.h"

#include <QGraphicsSvgItem>
#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

using Velkor::RovixPivra::Block;

namespace {

// id is what getNameAsUInt4 returns. On a fresh card, advancedOnly is expected from both
// isAdvancedBlock and isAnyAdvancedFeature, and compressed is what getValuesCompressed gives.
struct CardCase
{
    const char* name;
    const char* type;
    unsigned id;
    const char* label;
    bool advancedOnly;
    QVector<int> defaults;
    QVector<quint16> compressed;
    // Values of an edited card, all within range, that a file must bring back unchanged.
    QVector<int> edited;
};

// Base-6 digits 3,4,3,2,1,2 and base-3 digits 1,1,2,1,1,2 of the default tune.
constexpr quint16 defaultNotes = 3 * 7776 + 4 * 1296 + 3 * 216 + 2 * 36 + 1 * 6 + 2;
constexpr quint16 defaultDurations = 1 * 243 + 1 * 81 + 2 * 27 + 1 * 9 + 1 * 3 + 2;

// Rows follow ids 1 to 13. For motors, {0x0A0A} holds both slider positions at 0, stored as 10 in
// each byte. prox packs its seven sensor states into one word, followed by its two thresholds as
// they stand, and the timer packs its duration as it is.
const CardCase cards[] = {
    {"button", "event", 1, "buttons", false, {0, 0, 0, 0, 0, 0, 0}, {0, 0}, {1, 0, 1, 0, 1, 0, 0}},
    {"prox",
     "event",
     2,
     "horizontal proximity sensors",
     false,
     {0, 0, 0, 0, 0, 0, 0, 1000, 2000},
     {0, 1000, 2000},
     {1, 2, 3, 0, 1, 2, 3, 800, 3600}},
    {"proxground",
     "event",
     3,
     "ground proximity sensors",
     false,
     {0, 0, 400, 450},
     {0, 400, 450},
     {3, 1, 100, 900}},
    {"acc", "event", 4, "tap detection / tilt", false, {0, 0}, {0}, {1, -4}},
    {"clap", "event", 5, "clap detection", false, {}, {}, {}},
    {"timeout", "event", 6, "timer elapsed", true, {}, {}, {}},
    {"statefilter", "state", 7, "state filter", true, {0, 0, 0, 0}, {0}, {1, 0, 2, 0}},
    {"move", "action", 8, "motors", false, {0, 0}, {0x0A0A}, {-500, 350}},
    {"colortop", "action", 9, "top colour", false, {0, 0, 0}, {0}, {32, 0, 17}},
    {"colorbottom", "action", 10, "bottom colour", false, {0, 0, 0}, {0}, {1, 2, 3}},
    {"sound",
     "action",
     11,
     "music",
     false,
     {259, 260, 515, 258, 257, 514},
     {defaultNotes, defaultDurations},
     {256, 517, 514, 260, 261, 259}},
    {"timer", "action", 12, "timer", true, {1}, {1}, {2750}},
    {"setstate", "action", 13, "state", true, {0, 0, 0, 0}, {0}, {2, 2, 1, 0}},
};

QVector<int> valuesOf(const Block& block)
{
    QVector<int> values;
    for (unsigned i = 0; i < block.valuesCount(); ++i)
        values.append(block.getValue(i));
    return values;
}

// Only as many indices are set as the list holds, in order, so later values keep their defaults
// and an earlier value can switch on a mode that a later one needs.
void setValues(Block& block, const QVector<int>& values)
{
    for (int i = 0; i < values.size(); ++i)
        block.setValue(unsigned(i), values.at(i));
}

class CardCatalogue : public ::testing::TestWithParam<CardCase>
{};

TEST_P(CardCatalogue, CreatedByNameWithItsIdentityAndDefaults)
{
    const CardCase& c = GetParam();
    std::unique_ptr<Block> block(Block::createBlock(c.name, true, nullptr));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getName(), c.name);
    EXPECT_EQ(block->getType(), c.type);
    EXPECT_EQ(block->getNameAsUInt4(), c.id);
    EXPECT_EQ(block->getTranslatedName(), c.label);
    EXPECT_EQ(block->isAdvancedBlock(), c.advancedOnly);
    EXPECT_EQ(block->isAnyAdvancedFeature(), c.advancedOnly);
    EXPECT_EQ(block->boundingRect(), QRectF(0, 0, 256, 256));
    EXPECT_EQ(valuesOf(*block), c.defaults);
    EXPECT_EQ(block->getValuesCompressed(), c.compressed);
    // A row files the card in the slot of its kind, whatever type the
    // element gives it.
    for (const char* type : {"event", "state", "action"}) {
        QDomDocument document;
        QDomElement element = document.createElement("block");
        element.setAttribute("type", type);
        element.setAttribute("name", c.name);
        EXPECT_EQ(Block::rowSlotOf(element), c.type) << type;
    }
}

TEST_P(CardCatalogue, EditedValuesSurviveTheBlockElement)
{
    const CardCase& c = GetParam();
    std::unique_ptr<Block> block(Block::createBlock(c.name, true, nullptr));
    setValues(*block, c.edited);
    ASSERT_EQ(valuesOf(*block), c.edited) << "the edited values are within range";

    QDomDocument document;
    const QDomElement element = block->serialize(document);
    EXPECT_EQ(element.tagName(), "block");
    EXPECT_EQ(element.attribute("type"), c.type);
    EXPECT_EQ(element.attribute("name"), c.name);
    // The element holds exactly type, name and one valueN per value, so a card with no values,
    // such as clap, writes two attributes.
    EXPECT_EQ(element.attributes().count(), 2 + c.edited.size());
    for (int i = 0; i < c.edited.size(); ++i)
        EXPECT_EQ(element.attribute(QString("value%1").arg(i)), QString::number(c.edited.at(i)));

    std::unique_ptr<Block> copy(Block::deserialize(element, true));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getName(), c.name);
    EXPECT_EQ(valuesOf(*copy), c.edited);
    EXPECT_EQ(copy->getValuesCompressed(), block->getValuesCompressed());
}

TEST_P(CardCatalogue, EditedValuesSurviveTheDragData)
{
    const CardCase& c = GetParam();
    std::unique_ptr<Block> block(Block::createBlock(c.name, true, nullptr));
    setValues(*block, c.edited);

    // The test takes ownership of the returned mime data.
    std::unique_ptr<QMimeData> mime(block->mimeData());
    ASSERT_EQ(mime->formats(), QStringList{"Block"});
    const QByteArray data = mime->data("Block");
    // The payload is a whole XML document with a block doctype, and type and name are read from it
    // without building a card.
    EXPECT_TRUE(data.contains("<!DOCTYPE block>")) << data.constData();
    EXPECT_EQ(Block::deserializeType(data), c.type);
    EXPECT_EQ(Block::deserializeName(data), c.name);

    std::unique_ptr<Block> copy(Block::deserialize(data, true));
    ASSERT_TRUE(copy);
    EXPECT_EQ(valuesOf(*copy), c.edited);
}

TEST_P(CardCatalogue, ResetValuesGoesThroughTheCardsOwnRules)
{
    const CardCase& c = GetParam();
    std::unique_ptr<Block> block(Block::createBlock(c.name, true, nullptr));
    setValues(*block, c.edited);
    // For the other cards the check is isAnyValueSet, not a comparison with zeros; a motors card
    // at -100, -50 already counts as unset.
    block->resetValues();
    if (c.name == QString("sound"))
        EXPECT_EQ(valuesOf(*block), c.edited) << "0 is no valid note and duration, so the tune stays";
    else
        EXPECT_FALSE(block->isAnyValueSet());
}

// The scene looks for a card's parts only inside the card itself: every part
// that takes the pointer lies within it. Pictures take no input and are drawn
// with the card; the tilt pictures turn about the card's centre and may reach
// past its corners.
TEST_P(CardCatalogue, EveryPartLiesWithinTheCard)
{
    const CardCase& c = GetParam();
    // Advanced-only cards are skipped in basic mode; the others are checked in both modes with
    // both defaults and edited values.
    for (const bool advanced : {false, true}) {
        if (c.advancedOnly && !advanced)
            continue;
        for (const QVector<int>* values : {&c.defaults, &c.edited}) {
            std::unique_ptr<Block> block(Block::createBlock(c.name, advanced, nullptr));
            setValues(*block, *values);
            const QRectF card = block->boundingRect();
            QList<QGraphicsItem*> parts = block->childItems();
            // Walks every descendant breadth-first. An SVG picture is skipped, but its own
            // children are still queued, because they are added before the skip.
            while (!parts.isEmpty()) {
                QGraphicsItem* part = parts.takeFirst();
                parts += part->childItems();
                if (dynamic_cast<QGraphicsSvgItem*>(part))
                    continue;
                // Maps the part's bounds through every transform between it and the card into card
                // coordinates.
                const QRectF area = block->mapRectFromItem(part, part->boundingRect());
                EXPECT_TRUE(card.contains(area))
                    << (advanced ? "advanced" : "basic") << (values == &c.edited ? ", edited" : ", defaults")
                    << ": a part at " << area.x() << "," << area.y() << " " << area.width() << "x"
                    << area.height() << (part->isVisible() ? "" : " (hidden)");
            }
        }
    }
}

// Each instance is named after its card, so names read like
// AllThirteen/CardCatalogue.EveryPartLiesWithinTheCard/move; card names are letters only, as gtest
// requires of parameter names.
INSTANTIATE_TEST_SUITE_P(AllThirteen, CardCatalogue, ::testing::ValuesIn(cards),
                         [](const ::testing::TestParamInfo<CardCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CardFactory, RejectsNamesOutsideTheVocabulary)
{
    // Matching is exact, so a different case, a trailing space, a near synonym and the element
    // name itself are all refused.
    for (const char* name : {"Button", "", "MOVE", "move ", "colour", "block"}) {
        EXPECT_EQ(Block::createBlock(name, true, nullptr), nullptr) << name;
        QDomDocument document;
        QDomElement element = document.createElement("block");
        element.setAttribute("type", "event");
        element.setAttribute("name", name);
        EXPECT_EQ(Block::deserialize(element, true), nullptr) << name;
        EXPECT_EQ(Block::rowSlotOf(element), "") << name;
    }
    // Nor does a row take a card whose type is none of the three kinds.
    for (const char* type : {"", "Event", "other"}) {
        QDomDocument document;
        QDomElement element = document.createElement("block");
        element.setAttribute("type", type);
        element.setAttribute("name", "move");
        EXPECT_EQ(Block::rowSlotOf(element), "") << type;
    }
}

TEST(CardFactory, UnreadableDragDataGivesNoCard)
{
    // Empty data, non-XML, an unterminated element, and well-formed XML whose root is a set rather
    // than a block.
    for (const QByteArray& data : {QByteArray(), QByteArray("not xml"), QByteArray("<block name=\"move\""),
                                   QByteArray("<set><block name=\"move\"/></set>")}) {
        EXPECT_EQ(Block::deserialize(data, true), nullptr) << data.constData();
        EXPECT_EQ(Block::deserializeName(data), "") << data.constData();
    }
}

TEST(CardFactory, AdvancedArgumentReachesTheCardsThatHaveAdvancedControls)
{
    std::unique_ptr<Block> basic(Block::createBlock("button", false, nullptr));
    std::unique_ptr<Block> advanced(Block::createBlock("button", true, nullptr));
    basic->setValue(5, 1);
    advanced->setValue(5, 1);
    EXPECT_EQ(basic->getValue(5), 0) << "a basic buttons card has no remote-control mode";
    EXPECT_EQ(advanced->getValue(5), 1);
}

TEST(CardFile, MissingAndUnreadableValueAttributes)
{
    QDomDocument document;
    QDomElement element = document.createElement("block");
    element.setAttribute("name", "move");
    // An element with no type still loads, since the name alone picks the card.
    std::unique_ptr<Block> defaults(Block::deserialize(element, false));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(valuesOf(*defaults), QVector<int>({0, 0})) << "missing values keep the defaults";

    // "abc" reads 0 and "150" stays 150, a valid motors value of 3 steps of 50.
    element.setAttribute("value0", "abc");
    element.setAttribute("value1", "150");
    std::unique_ptr<Block> partial(Block::deserialize(element, false));
    EXPECT_EQ(valuesOf(*partial), QVector<int>({0, 150})) << "a value that is no integer reads 0";

    QDomElement sound = document.createElement("block");
    sound.setAttribute("name", "sound");
    sound.setAttribute("value2", "x");
    std::unique_ptr<Block> tune(Block::deserialize(sound, false));
    EXPECT_EQ(tune->getValue(2), 515) << "0 is no valid column, so the default stays";
}

// Values a file may hold that the card cannot show: each card bounds them itself.
struct RangeCase
{
    const char* name;
    bool advanced;
    QVector<int> before; // set first, to reach a mode
    unsigned index;
    int value;
    int reads;
};

class CardRange : public ::testing::TestWithParam<RangeCase>
{};

TEST_P(CardRange, ValueIsBoundedByTheCard)
{
    const RangeCase& c = GetParam();
    std::unique_ptr<Block> block(Block::createBlock(c.name, c.advanced, nullptr));
    setValues(*block, c.before);
    block->setValue(c.index, c.value);
    EXPECT_EQ(block->getValue(c.index), c.reads);

    // The same value read from a file ends the same way.
    QDomDocument document;
    QDomElement element = block->serialize(document);
    // The bad value is written over the serialized one, so loading has to bound it on its own.
    element.setAttribute(QString("value%1").arg(c.index), c.value);
    std::unique_ptr<Block> loaded(Block::deserialize(element, c.advanced));
    EXPECT_EQ(loaded->getValue(c.index), c.reads);
}

// Motors values step by 50 toward zero (120 reads 100, -499 reads -450) and stop at ±500. Colour
// channels run from 0 to 32 and the timer from 0 to 4000. prox thresholds read 4000 for 100000 and
// 700 for -1, and ground thresholds stop at 1023. The acc orientation is bounded to ±6 once value
// 0 picks mode 1 or 2.
const RangeCase ranges[] = {
    {"move", false, {}, 0, 120, 100},
    {"move", false, {}, 0, -499, -450},
    {"move", false, {}, 1, 1000, 500},
    {"move", false, {}, 1, -100000, -500},
    {"colortop", false, {}, 0, 40, 32},
    {"colorbottom", false, {}, 2, -3, 0},
    {"sound", false, {}, 0, 0x0106, 259}, // note 6 does not exist
    {"sound", false, {}, 1, 0x0302, 260}, // neither does duration 3
    {"sound", false, {}, 2, 0x0002, 515}, // nor duration 0
    {"sound", false, {}, 3, 0x0105, 261}, // a short rest is fine
    {"sound", false, {}, 4, -1, 257},     // all bits set
    {"timer", true, {}, 0, 5000, 4000},
    {"timer", true, {}, 0, -5, 0},
    {"timer", true, {}, 0, 0, 0},
    {"prox", true, {}, 7, 100000, 4000},
    {"prox", true, {}, 8, -1, 700},
    {"prox", true, {}, 0, 4, 0}, // no fifth state
    {"prox", true, {}, 0, -1, 0},
    {"proxground", true, {}, 3, 2000, 1023},
    {"proxground", true, {}, 2, 1500, 1023},
    {"acc", true, {}, 1, 3, 0}, // tap mode keeps orientation 0
    {"acc", true, {1}, 1, 9, 6},
    {"acc", true, {2}, 1, -40, -6},
    {"acc", true, {}, 0, 3, 0},  // no fourth mode
    {"acc", false, {}, 0, 1, 0}, // a basic card only taps
    {"button", true, {}, 5, 3, 0},
    {"button", false, {}, 5, 2, 0},
    {"button", true, {}, 0, 2, 0},
    {"button", true, {0, 0, 0, 0, 0, 1}, 6, 5, 4}, // remote arrows are 0-4; the centre stays
    {"button", true, {0, 0, 0, 0, 0, 1}, 6, -1, 4},
    {"button", true, {0, 0, 0, 0, 0, 2}, 6, 12, 0}, // keys are 0-11; key 0 stays
    {"button", true, {0, 0, 0, 0, 0, 2}, 6, 11, 11},
    {"statefilter", true, {}, 0, 3, 0},
    {"setstate", true, {}, 3, -2, 0},
};

INSTANTIATE_TEST_SUITE_P(OutOfRange, CardRange, ::testing::ValuesIn(ranges));

TEST(CardValues, AnyValueSetAndAdvancedFeature)
{
    struct Case
    {
        const char* name;
        QVector<int> values;
        bool anySet;
        bool advancedFeature;
    };
    // anySet does not mean non-zero: motors at -100, -50 is unset while 0, 50 is set, and sound
    // defaults count as set. prox threshold 1100 and ground thresholds 400, 500 are advanced
    // features but not set values, while the ground defaults 400, 450 are neither.
    const Case cases[] = {
        {"move", {-100, -50}, false, false},
        {"move", {0, 50}, true, false},
        {"colortop", {0, 0, 0}, false, false},
        {"sound", {}, true, false},
        {"statefilter", {1, 0, 2, 0}, true, true},
        {"statefilter", {0, 0, 0, 0}, false, true},
        {"setstate", {0, 0, 0, 0}, false, true},
        {"timer", {0}, false, true},
        {"acc", {0, 0}, false, false},
        {"acc", {1, -3}, true, true},
        {"button", {0, 0, 0, 0, 1}, true, false},
        {"button", {0, 0, 0, 0, 0, 2}, true, true},
        {"prox", {0, 0, 3}, true, true},
        {"prox", {0, 0, 2, 1}, true, false},
        {"prox", {0, 0, 0, 0, 0, 0, 0, 1100}, false, true},
        {"proxground", {0, 0, 400, 500}, false, true},
        {"proxground", {0, 0, 400, 450}, false, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Block> block(Block::createBlock(c.name, true, nullptr));
        setValues(*block, c.values);
        // Names repeat across cases, so each message also gives the number of values set.
        EXPECT_EQ(block->isAnyValueSet(), c.anySet) << c.name << " " << c.values.size();
        EXPECT_EQ(block->isAnyAdvancedFeature(), c.advancedFeature) << c.name << " " << c.values.size();
    }
}

} // namespace
