#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

struct Picture
{
    const char* path;
    bool square; // toolbar icons and marks are drawn into square buttons
};

const Picture kPictures[] = {
    {":/images/icons/edit-redo.svgz", true},
    {":/images/icons/edit-undo.svgz", true},
    {":/images/icons/filenew.svgz", true},
    {":/images/icons/fileopen.svgz", true},
    {":/images/icons/info.svgz", true},
    {":/images/icons/pivra-advanced_off.svgz", true},
    {":/images/icons/pivra-advanced_on.svgz", true},
    {":/images/icons/play-green.svgz", true},
    {":/images/icons/play.svgz", true},
    {":/images/icons/rovixpivra.svgz", true},
    {":/images/icons/save.svgz", true},
    {":/images/icons/saveas.svgz", true},
    {":/images/icons/screenshot.svgz", true},
    {":/images/icons/stop.svgz", true},
    {":/images/notes.svgz", true},
    {":/images/pivra/blink.svg", true},
    {":/images/pivra/error.svgz", true},
    {":/images/pivra/missing_block.svgz", true},
    {":/images/pivra/success.svgz", true},
    {":/images/pivra_background_motor.svgz", true},
    {":/images/pivra_block_acc_pitch.svgz", true},
    {":/images/pivra_block_acc_quadrant.svgz", true},
    {":/images/pivra_block_acc_roll.svgz", true},
    {":/images/pivra_block_acc_tap_advanced.svgz", true},
    {":/images/pivra_block_acc_tap_simple.svgz", true},
    {":/images/rovixclap.svgz", true},
    {":/images/timeout.svgz", true},
    {":/images/timer.svgz", true},
};

QImage render(const QString& path, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

double coverage(const QImage& image)
{
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return double(drawn) / (image.width() * image.height());
}

class PictureTest : public testing::TestWithParam<Picture>
{};

TEST_P(PictureTest, LoadsAsSvgAndDrawsSomething)
{
    const QString path = QString::fromLatin1(GetParam().path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing resource";
    const QByteArray bytes = file.readAll();
    if (path.endsWith(QLatin1String(".svgz"))) {
        EXPECT_TRUE(bytes.startsWith("\x1f\x8b")) << "a .svgz resource must be gzipped";
    } else {
        EXPECT_TRUE(bytes.contains("<svg")) << "a .svg resource must be plain SVG";
    }

    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid());
    const QSize size = renderer.defaultSize();
    ASSERT_FALSE(size.isEmpty());
    if (GetParam().square) {
        EXPECT_EQ(size.width(), size.height());
    }

    const QImage image = render(path, 64);
    EXPECT_GT(coverage(image), 0.03) << "picture is (nearly) empty";
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                             std::string name = info.param.path;
                             std::string out;
                             for (char c : name.substr(std::string(":/images/").size()))
                                 out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return out;
                         });

// The Run button swaps between these two while a program waits to be loaded;
// any difference in outline would make the button jump.
TEST(ToolbarIcons, PlayAndPlayGreenShareTheirShape)
{
    QSvgRenderer grey(QStringLiteral(":/images/icons/play.svgz"));
    QSvgRenderer green(QStringLiteral(":/images/icons/play-green.svgz"));
    ASSERT_EQ(grey.defaultSize(), green.defaultSize());
    ASSERT_EQ(grey.viewBoxF(), green.viewBoxF());

    const QImage a = render(QStringLiteral(":/images/icons/play.svgz"), 48);
    const QImage b = render(QStringLiteral(":/images/icons/play-green.svgz"), 48);
    int differentAlpha = 0;
    int differentColour = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            differentAlpha += qAlpha(a.pixel(x, y)) != qAlpha(b.pixel(x, y)) ? 1 : 0;
            differentColour += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    EXPECT_EQ(differentAlpha, 0);
    EXPECT_GT(differentColour, 0) << "the two play icons must differ in colour";
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
