#include "SnapshotWriter.h"

#include "WidgetLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

namespace Velkor::RovixPivra {

namespace {

bool keepsAlpha(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("tif") ||
           suffix == QLatin1String("tiff");
}

} // namespace

QString SnapshotWriter::withSuffix(const QString& fileName, bool vector)
{
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + (vector ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

QString SnapshotWriter::nameBesideScript(const QString& scriptFile)
{
    const QFileInfo script(scriptFile);
    return QDir::toNativeSeparators(script.absolutePath()) + QDir::separator() + script.baseName() +
           QStringLiteral(".png");
}

QString SnapshotWriter::proposedName(const QString& stored, const QString& scriptFile,
                                     const QString& documentsFolder, const QString& fallbackBase)
{
    const QString base = scriptFile.isEmpty() ? fallbackBase + QStringLiteral(".png")
                                              : QFileInfo(nameBesideScript(scriptFile)).fileName();
    if (!stored.isEmpty()) {
        if (!QFileInfo(stored).isDir())
            return stored;
        return QDir(stored).filePath(base);
    }
    if (!scriptFile.isEmpty())
        return nameBesideScript(scriptFile);
    return QDir(documentsFolder).filePath(base);
}

bool SnapshotWriter::writeRaster(QGraphicsScene& scene, const QString& fileName)
{
    const QSize size = scene.sceneRect().size().toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        qCWarning(lcPivraWidget) << "no image of" << size << "for" << fileName;
        return false;
    }
    image.fill(keepsAlpha(fileName) ? Qt::transparent : Qt::white);
    {
        QPainter painter(&image);
        scene.render(&painter);
    }
    QImageWriter writer(fileName);
    if (!writer.write(image)) {
        qCWarning(lcPivraWidget) << "cannot write" << fileName << ":" << writer.errorString();
        return false;
    }
    return true;
}

bool SnapshotWriter::writeSvg(QGraphicsScene& scene, const QString& fileName, const QString& scriptFile)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcPivraWidget) << "cannot write" << fileName << ":" << file.errorString();
        return false;
    }
    const QRectF rect = scene.sceneRect();
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(rect.size().toSize());
    generator.setViewBox(rect);
    generator.setTitle(QStringLiteral("Pivra program %1").arg(scriptFile));
    generator.setDescription(QCoreApplication::translate(
        "Velkor::RovixPivra::SnapshotWriter", "A visual program for the Rovix robot: each row is an "
                                              "event card followed by the actions it starts."));
    {
        QPainter painter(&generator);
        scene.render(&painter);
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace Velkor::RovixPivra
