// rovix-launcher-artwork: turns the launcher's SVG drawings into the files
// its resources hold. Every output is written whole or not at all.
//
//   image   <drawing.svg> <out.png|out.jpg> <width> <height> [#background]
//   ico     <drawing.svg> <out.ico> <size>...
//   animate <drawing.svg> <out.webp> <size> <frames> <frame-ms> <img2webp>
//   sheet   <description> <root folder> <out.png>
//
// JPEG has no transparency: a JPEG is drawn over the background (white when
// none is given). "animate" floats the drawing's "motion" group through one
// loop and packs the frames with img2webp (Debian package webp) into a
// looping animated WebP.

#include "ContactSheet.h"
#include "IcoFile.h"
#include "SvgPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Handed to QImageWriter only for paths ending in .jpg; other formats keep the writer's default.
constexpr int jpegQuality = 90;
// Applied by img2webp as -q together with -lossy to the packed frames.
constexpr int webpQuality = 88;
// img2webp's effort (0-6): 4 packs within 2 % of 6 in a tenth of the time.
constexpr int webpMethod = 4;

// Prints to stderr with the tool's name in front and returns 1, so each command can return
// fail(...) as its exit code.
int fail(const QString& message)
{
    std::fprintf(stderr, "rovix-launcher-artwork: %s\n", qPrintable(message));
    return 1;
}

// Anything that is not a number, or is zero or negative, comes back as 0, so callers test one
// value: "12" gives 12, while "-3" and "abc" give 0.
int positive(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

// Goes through QSaveFile, so the destination is replaced only on commit. The format follows the
// path's suffix: out.png gives PNG, out.jpg gives JPEG.
bool saveImage(const QImage& image, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, QFileInfo(path).suffix().toLatin1());
    if (path.endsWith(QLatin1String(".jpg")))
        writer.setQuality(jpegQuality);
    // commit runs only after a successful encode; an uncommitted QSaveFile drops its temporary
    // file, leaving the old output as it was.
    if (!writer.write(image) || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

int image(const QStringList& args)
{
    // Four arguments, or five with the background colour.
    if (args.size() < 4 || args.size() > 5)
        return fail(QStringLiteral("usage: image <drawing.svg> <out> <width> <height> [#background]"));
    const SvgPicture picture(args[0]);
    if (!picture.isValid())
        return fail(picture.error());
    // A bad width or height makes positive return 0, which makes the size empty and stops the
    // command before rendering.
    const QSize size(positive(args[2]), positive(args[3]));
    if (size.isEmpty())
        return fail(QStringLiteral("bad size %1x%2").arg(args[2], args[3]));
    // Without a fifth argument, args.value(4) is empty and the colour is invalid. A given fifth
    // argument that QColor cannot parse is refused.
    QColor background(args.value(4));
    if (args.size() == 5 && !background.isValid())
        return fail(QStringLiteral("bad colour %1").arg(args[4]));
    if (!background.isValid() && args[1].endsWith(QLatin1String(".jpg")))
        background = Qt::white;
    QImage rendered = picture.render(size, background);
    // JPEG holds no alpha, so the image drawn over its background is converted to RGB32 before
    // encoding.
    if (args[1].endsWith(QLatin1String(".jpg")))
        rendered = rendered.convertToFormat(QImage::Format_RGB32);
    QString error;
    return saveImage(rendered, args[1], &error) ? 0 : fail(error);
}

int ico(const QStringList& args)
{
    if (args.size() < 3)
        return fail(QStringLiteral("usage: ico <drawing.svg> <out.ico> <size>..."));
    const SvgPicture picture(args[0]);
    if (!picture.isValid())
        return fail(picture.error());
    QVector<QImage> pictures;
    for (const QString& text : args.mid(2)) {
        const int side = positive(text);
        // Each size is a square side from 1 to 256. One bad size stops the whole command before
        // anything is written.
        if (side == 0 || side > 256)
            return fail(QStringLiteral("icon sizes go from 1 to 256, not %1").arg(text));
        // One square image per size, in command-line order.
        pictures.append(picture.render(QSize(side, side)).convertToFormat(QImage::Format_ARGB32));
    }
    // An empty result is taken as a failed encode.
    const QByteArray data = multiSizeIco(pictures);
    if (data.isEmpty())
        return fail(QStringLiteral("Qt could not encode the icon (is the ico image plugin there?)"));
    QSaveFile file(args[1]);
    // A short write is caught by comparing the written count with the data size.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(args[1], file.errorString()));
    return 0;
}

int animate(const QStringList& args)
{
    if (args.size() != 6)
        return fail(
            QStringLiteral("usage: animate <drawing.svg> <out.webp> <size> <frames> <frame-ms> <img2webp>"));
    const SvgPicture picture(args[0]);
    if (!picture.isValid())
        return fail(picture.error());
    if (!picture.hasMotionGroup())
        return fail(QStringLiteral("%1 has no group with id \"motion\" to animate").arg(args[0]));
    const int side = positive(args[2]);
    const int frames = positive(args[3]);
    const int frameMs = positive(args[4]);
    // With at least two frames there is movement. For example, 24 frames at 40 ms make a 960 ms
    // loop.
    if (side == 0 || frames < 2 || frameMs == 0)
        return fail(QStringLiteral("size and frame duration must be positive, frames at least 2"));

    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(work.errorString()));
    // -loop 0 repeats forever and -d gives every frame the same duration. The lossy options come
    // before the frame files they apply to.
    QStringList packArgs{QStringLiteral("-loop"),      QStringLiteral("0"),      QStringLiteral("-d"),
                         QString::number(frameMs),     QStringLiteral("-lossy"), QStringLiteral("-q"),
                         QString::number(webpQuality), QStringLiteral("-m"),     QString::number(webpMethod)};
    for (int i = 0; i < frames; ++i) {
        // Three-digit, zero-padded names such as frame-000.png keep the names distinct and sorted.
        const QString frame = work.filePath(QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0')));
        QString error;
        // Frame i is drawn at phase i/frames. With 4 frames the phases are 0, 0.25, 0.5 and 0.75,
        // stopping one step short of 1, where the next loop begins.
        if (!saveImage(picture.render(QSize(side, side), QColor(), double(i) / frames), frame, &error))
            return fail(error);
        packArgs << frame;
    }
    // img2webp writes into the temporary folder. The output is replaced only after img2webp
    // succeeds and the copy commits.
    const QString packed = work.filePath(QStringLiteral("packed.webp"));
    packArgs << QStringLiteral("-o") << packed;

    QProcess img2webp;
    // Merged channels let the failure message show everything img2webp printed.
    img2webp.setProcessChannelMode(QProcess::MergedChannels);
    img2webp.start(args[5], packArgs);
    // A build step: however busy the machine, img2webp gets the time it needs.
    if (!img2webp.waitForFinished(-1) || img2webp.exitStatus() != QProcess::NormalExit ||
        img2webp.exitCode() != 0)
        return fail(QStringLiteral("%1 failed: %2\n%3")
                        .arg(args[5], img2webp.errorString(), QString::fromLocal8Bit(img2webp.readAll())));

    QFile result(packed);
    QSaveFile out(args[1]);
    if (!result.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(result.readAll()) != result.size() || !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(args[1]));
    return 0;
}

int sheet(const QStringList& args)
{
    // drawContactSheet fills error itself when it returns a null image.
    if (args.size() != 3)
        return fail(QStringLiteral("usage: sheet <description> <root folder> <out.png>"));
    QString error;
    const QImage drawn = drawContactSheet(args[0], args[1], &error);
    if (drawn.isNull())
        return fail(error);
    return saveImage(drawn, args[2], &error) ? 0 : fail(error);
}

} // namespace

int main(int argc, char** argv)
{
    // A build step never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after the platform variable is set, since the platform is chosen when the
    // application starts; a value already set by the user is kept.
    QGuiApplication app(argc, argv);
    // The program name is dropped, then the command word. With no arguments the command is empty
    // and ends in the list of commands.
    QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    args = args.mid(1);
    if (command == QLatin1String("image"))
        return image(args);
    if (command == QLatin1String("ico"))
        return ico(args);
    if (command == QLatin1String("animate"))
        return animate(args);
    if (command == QLatin1String("sheet"))
        return sheet(args);
    return fail(QStringLiteral("commands: image, ico, animate, sheet (see the source's head)"));
}
