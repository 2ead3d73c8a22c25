/*
 * Renders a QGraphicsScene to an image file and chooses the names and formats offered for it. The
 * naming helpers work only on strings and the file system. They settle the path and whether it is
 * SVG; that choice then leads to one of the two writers. Each writer paints the scene into a
 * memory buffer and passes the encoded bytes to store, which writes them through QSaveFile.
 * Failures set the caller's error text and are logged under lcPivraWidget.
 */
#include "SnapshotWriter.h"

#include "WholeFile.h"
#include "WidgetLogging.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cerrno>

namespace Velkor::RovixPivra {

namespace {

// The text after the last dot of the file name, lowercased: "a.b.PNG" gives "png", and "pic" gives
// an empty string.
QString suffixOf(const QString& fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

// Formats not listed here get a white background instead of a transparent one.
bool keepsAlpha(const QString& fileName)
{
    const QString suffix = suffixOf(fileName);
    return suffix == QLatin1String("png") || suffix == QLatin1String("tif") ||
           suffix == QLatin1String("tiff");
}

// The image is made in memory first and then written whole: the image
// writers take a short write (past the user's file-size limit) for a
// complete one, and the file named would be replaced by part of an image.
// Replaces whatever stood there only when everything was written.
bool store(const QString& fileName, const QByteArray& image, QString* error)
{
    QSaveFile file(fileName);
    if (rovix::file_size_limit::writeWhole(file, image))
        return true;
    *error = file.errorString();
    qCWarning(lcPivraWidget) << "cannot write" << fileName << ":" << *error;
    return false;
}

} // namespace

// Example: "shots/run" with vector set gives "shots/run.svg". "pic.jpeg" stays as it is even when
// vector is set.
QString SnapshotWriter::withSuffix(const QString& fileName, bool vector)
{
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + (vector ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

// Example: "pic.jpg", when JPEG is among the writable formats, is raster whatever the user chose.
// "pic.xyz" follows `vectorChosen`.
bool SnapshotWriter::isVector(const QString& fileName, bool vectorChosen)
{
    const QString suffix = suffixOf(fileName);
    if (suffix == QLatin1String("svg"))
        return true;
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix.toLatin1()))
        return false;
    return vectorChosen;
}

QString SnapshotWriter::nameBesideScript(const QString& scriptFile)
{
    const QFileInfo script(scriptFile);
    // baseName stops at the first dot: "/p/prog.v2.x" gives "/p/prog.png".
    return QDir::toNativeSeparators(script.absolutePath()) + QDir::separator() + script.baseName() +
           QStringLiteral(".png");
}

QString SnapshotWriter::proposedName(const QString& stored, const QString& storedScript,
                                     const QString& scriptFile, const QString& documentsFolder,
                                     const QString& fallbackBase)
{
    const QString base = scriptFile.isEmpty() ? fallbackBase + QStringLiteral(".png")
                                              : QFileInfo(nameBesideScript(scriptFile)).fileName();
    // A picture of another program is no name for this one.
    if (!stored.isEmpty() && storedScript == scriptFile) {
        // Whether the name is a folder is checked on disk at the time of the call.
        if (!QFileInfo(stored).isDir())
            return stored;
        return QDir(stored).filePath(base);
    }
    if (!scriptFile.isEmpty())
        return nameBesideScript(scriptFile);
    return QDir(documentsFolder).filePath(base);
}

bool SnapshotWriter::writeRaster(QGraphicsScene& scene, const QString& fileName, QString* error)
{
    const QSize size = scene.sceneRect().size().toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        // The memory for its pixels could not be had.
        *error = qt_error_string(ENOMEM);
        qCWarning(lcPivraWidget) << "no image of" << size << "for" << fileName;
        return false;
    }
    // The background is filled before rendering, because the new image's pixels are uninitialised.
    image.fill(keepsAlpha(fileName) ? Qt::transparent : Qt::white);
    {
        // The painter is ended at the close of this scope, before encoding, so everything drawn is
        // in the image.
        QPainter painter(&image);
        scene.render(&painter);
    }
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // The format comes from the suffix. An unknown one makes write fail, with the writer's reason
    // in `error`.
    QImageWriter writer(&encoded, suffixOf(fileName).toLatin1());
    if (!writer.write(image)) {
        *error = writer.errorString();
        qCWarning(lcPivraWidget) << "cannot write" << fileName << ":" << *error;
        return false;
    }
    return store(fileName, encoded.data(), error);
}

bool SnapshotWriter::writeSvg(QGraphicsScene& scene, const QString& fileName, const QString& scriptFile,
                              QString* error)
{
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    const QRectF rect = scene.sceneRect();
    QSvgGenerator generator;
    generator.setOutputDevice(&encoded);
    generator.setSize(rect.size().toSize());
    // The view box is the scene rectangle, so scene coordinates map one unit to one pixel even
    // when the rectangle does not start at the origin.
    generator.setViewBox(rect);
    generator.setTitle(QStringLiteral("Pivra program %1").arg(scriptFile));
    generator.setDescription(QCoreApplication::translate(
        "Velkor::RovixPivra::SnapshotWriter", "A visual program for the Rovix robot: each row is an "
                                              "event card followed by the actions it starts."));
    {
        // The painter must end before store, because the generator completes the SVG only when
        // painting ends.
        QPainter painter(&generator);
        scene.render(&painter);
    }
    return store(fileName, encoded.data(), error);
}

} // namespace Velkor::RovixPivra
