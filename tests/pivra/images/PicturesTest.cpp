/*
 * Checks the bundled SVG pictures. Each listed resource must open, be gzipped or plain according
 * to its extension, have its expected default size and draw something. Card pictures must leave
 * listed control areas clear, some of them at several rotations. The two Run icons must differ
 * only in colour. render() paints a picture into a transparent image; coverage() and the
 * clear-area test count pixels with any alpha in it. main creates a QGuiApplication before any
 * test paints or reads images.
 */
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

// Card pictures are laid over a 256 x 256 card from its origin; row marks are
// 16 x 16 (the scene scales them by 4 and places them by that size); the
// blink marker is a 60 x 160 strip beside the row.
const QSize kCard(256, 256);
const QSize kMark(16, 16);

struct Picture
{
    const char* path;
    QSize size; // empty: any square
};

// Every resource under test with its expected default size; the path, from its tenth character,
// also names the test case.
const Picture kPictures[] = {
    {":/images/icons/edit-redo.svgz", {}},
    {":/images/icons/edit-undo.svgz", {}},
    {":/images/icons/filenew.svgz", {}},
    {":/images/icons/fileopen.svgz", {}},
    {":/images/icons/info.svgz", {}},
    {":/images/icons/pivra-advanced_off.svgz", {}},
    {":/images/icons/pivra-advanced_on.svgz", {}},
    {":/images/icons/play-green.svgz", {}},
    {":/images/icons/play.svgz", {}},
    {":/images/icons/rovixpivra.svgz", {}},
    {":/images/icons/save.svgz", {}},
    {":/images/icons/saveas.svgz", {}},
    {":/images/icons/screenshot.svgz", {}},
    {":/images/icons/stop.svgz", {}},
    {":/images/notes.svgz", kCard},
    {":/images/pivra/blink.svg", QSize(60, 160)},
    {":/images/pivra/error.svgz", kMark},
    {":/images/pivra/missing_block.svgz", kMark},
    {":/images/pivra/success.svgz", kMark},
    {":/images/pivra_background_motor.svgz", kCard},
    {":/images/pivra_block_acc_pitch.svgz", kCard},
    {":/images/pivra_block_acc_quadrant.svgz", kCard},
    {":/images/pivra_block_acc_roll.svgz", kCard},
    {":/images/pivra_block_acc_tap_advanced.svgz", kCard},
    {":/images/pivra_block_acc_tap_simple.svgz", kCard},
    {":/images/rovixclap.svgz", kCard},
    {":/images/timeout.svgz", kCard},
    {":/images/timer.svgz", kCard},
};

// Renders at the picture's own size (times scale), optionally turned about
// the card's centre the way the tilt card turns its pictures.
QImage render(const QString& path, double scale = 1.0, double rotation = 0.0)
{
    QSvgRenderer renderer(path);
    // Multiplying the QSize rounds to whole pixels; a 256-high card at scale 0.25 gives 64 x 64.
    const QSize size = renderer.defaultSize() * scale;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The painter composes scale, then the turn about (128, 128), so the rotation happens in card
    // units about the card's centre and the result is then scaled.
    painter.translate(128, 128);
    painter.rotate(rotation);
    painter.translate(-128, -128);
    // The picture fills the rectangle of its default size, so one card unit is one pixel before
    // scaling.
    renderer.render(&painter, QRectF(QPointF(0, 0), renderer.defaultSize()));
    return image;
}

double coverage(const QImage& image)
{
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    // The share of pixels with any alpha, from 0 to 1; 41 drawn pixels in 64 x 64 give about 0.01.
    return double(drawn) / (image.width() * image.height());
}

// gtest prints the parameter with this instead of its raw bytes, so failures name the path.
void PrintTo(const Picture& picture, std::ostream* out)
{
    *out << picture.path;
}

class PictureTest : public testing::TestWithParam<Picture>
{};

TEST_P(PictureTest, LoadsAsSvgAtItsSizeAndDrawsSomething)
{
    const QString path = QString::fromLatin1(GetParam().path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing resource";
    const QByteArray bytes = file.readAll();
    if (path.endsWith(QLatin1String(".svgz"))) {
        // Checks the two-byte gzip header, which a .svgz file must start with.
        EXPECT_TRUE(bytes.startsWith("\x1f\x8b")) << "a .svgz resource must be gzipped";
    } else {
        EXPECT_TRUE(bytes.contains("<svg")) << "a .svg resource must be plain SVG";
    }

    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid());
    const QSize size = renderer.defaultSize();
    if (GetParam().size.isEmpty()) {
        ASSERT_FALSE(size.isEmpty());
        EXPECT_EQ(size.width(), size.height()) << "icons go into square buttons";
    } else {
        EXPECT_EQ(size, GetParam().size);
    }
    // Scaled so the height is 64: a card renders at 64 x 64 and needs over 0.5% of 4096 pixels
    // drawn, at least 21; the 60 x 160 strip renders at 24 x 64.
    EXPECT_GT(coverage(render(path, 64.0 / size.height())), 0.005) << "picture is (nearly) empty";
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                             std::string out;
                             // Skipping 9 characters drops ":/images/"; every other
                             // non-alphanumeric becomes '_', so ":/images/icons/play.svgz" gives
                             // "icons_play_svgz".
                             for (const char* c = info.param.path + 9; *c; ++c)
                                 out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return out;
                         });

// The card draws its controls first and the picture on top; wherever a
// control is, the picture has to stay clear.
struct ClearArea
{
    const char* path;
    double rotation;
    QRect rect;     // card units
    bool roundOnly; // only the disc inscribed in rect must be clear
};

// x 30 to 225 and y 198 to 241 in card units, shared by four card pictures.
const QRect kModeCircles(30, 198, 196, 44);
// Roll and pitch are checked at five turns from -90 to 90 degrees, since the picture turns with
// the card.
const ClearArea kClearAreas[] = {
    {":/images/timer.svgz", 0, QRect(68, 76, 120, 120), true},  // dial, pies and hand
    {":/images/notes.svgz", 0, QRect(17, 60, 222, 185), false}, // note grid
    {":/images/pivra_block_acc_tap_advanced.svgz", 0, kModeCircles, false},
    {":/images/pivra_block_acc_quadrant.svgz", 0, kModeCircles, false},
    {":/images/pivra_block_acc_roll.svgz", -90, kModeCircles, false},
    {":/images/pivra_block_acc_roll.svgz", -45, kModeCircles, false},
    {":/images/pivra_block_acc_roll.svgz", 0, kModeCircles, false},
    {":/images/pivra_block_acc_roll.svgz", 45, kModeCircles, false},
    {":/images/pivra_block_acc_roll.svgz", 90, kModeCircles, false},
    {":/images/pivra_block_acc_pitch.svgz", -90, kModeCircles, false},
    {":/images/pivra_block_acc_pitch.svgz", -45, kModeCircles, false},
    {":/images/pivra_block_acc_pitch.svgz", 0, kModeCircles, false},
    {":/images/pivra_block_acc_pitch.svgz", 45, kModeCircles, false},
    {":/images/pivra_block_acc_pitch.svgz", 90, kModeCircles, false},
};

TEST(CardPictures, LeaveTheCardsControlsVisible)
{
    for (const ClearArea& area : kClearAreas) {
        SCOPED_TRACE(std::string(area.path) + " turned " + std::to_string(area.rotation));
        // Rendered at scale 1, so pixel coordinates are card units and the rect indexes the image
        // directly.
        const QImage image = render(QString::fromLatin1(area.path), 1.0, area.rotation);
        const QPointF centre = QRectF(area.rect).center();
        int covered = 0;
        for (int y = area.rect.top(); y <= area.rect.bottom(); ++y)
            for (int x = area.rect.left(); x <= area.rect.right(); ++x) {
                // Pixels whose centre (x + 0.5, y + 0.5) lies farther than half the width from the
                // rect's centre are skipped; for the timer that leaves the disc of radius 60
                // around (128, 136).
                if (area.roundOnly &&
                    std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > area.rect.width() / 2.0)
                    continue;
                covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
        // Any pixel with nonzero alpha inside the area fails the case.
        EXPECT_EQ(covered, 0);
    }
}

// The Run button blends these two, pixel by pixel, read the way the toolbar
// reads them; the blend needs equal sizes and formats, and any difference in
// outline would make the button's edge flicker.
TEST(ToolbarIcons, PlayAndPlayGreenDifferOnlyInColour)
{
    for (const QSize size : {QSize(20, 20), QSize(45, 45)}) {
        QImageReader grey(QStringLiteral(":/images/icons/play.svgz"));
        QImageReader green(QStringLiteral(":/images/icons/play-green.svgz"));
        // The reader rasterises each SVG at the requested size, as the toolbar reads them.
        grey.setScaledSize(size);
        green.setScaledSize(size);
        const QImage a = grey.read();
        const QImage b = green.read();
        ASSERT_FALSE(a.isNull()) << grey.errorString().toStdString();
        ASSERT_FALSE(b.isNull()) << green.errorString().toStdString();
        ASSERT_EQ(a.size(), size);
        ASSERT_EQ(b.size(), size);
        ASSERT_EQ(a.format(), b.format());
        EXPECT_TRUE(a.format() == QImage::Format_ARGB32 || a.format() == QImage::Format_ARGB32_Premultiplied);

        int differentAlpha = 0;
        int differentColour = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // Equal alpha at every pixel means equal outlines; pixels that still differ differ
                // in colour alone.
                differentAlpha += qAlpha(a.pixel(x, y)) != qAlpha(b.pixel(x, y)) ? 1 : 0;
                differentColour += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            }
        EXPECT_EQ(differentAlpha, 0);
        // More than a fifth of the pixels must differ: at 20 x 20 over 80 of 400, at 45 x 45 over
        // 405 of 2025.
        EXPECT_GT(differentColour, size.width() * size.height() / 5);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
