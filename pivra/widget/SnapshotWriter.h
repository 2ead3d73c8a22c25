#pragma once

#include <QString>

class QGraphicsScene;

namespace Velkor::RovixPivra {

// Writes a picture of the whole program, as a raster image or as SVG.
class SnapshotWriter
{
public:
    // `fileName` with ".svg" or ".png" added when its file name has no
    // suffix; dots in folder names do not count.
    static QString withSuffix(const QString& fileName, bool vector);
    // Whether `fileName` is written as SVG: its suffix decides when it names
    // a format that is written (".svg", or one of the raster formats);
    // otherwise the filter the user chose, `vectorChosen`.
    static bool isVector(const QString& fileName, bool vectorChosen);
    // The image name proposed beside a script file: same folder and base name.
    static QString nameBesideScript(const QString& scriptFile);
    // The name the export dialog proposes: the last image written, when it
    // was written for the same script (`storedScript`, empty for a program
    // never saved); else the name beside the open script; else
    // `fallbackBase` with ".png" in the documents folder. A stored name that
    // is a folder (never a sensible image name) gets the script's base
    // name, or `fallbackBase`, in it.
    static QString proposedName(const QString& stored, const QString& storedScript, const QString& scriptFile,
                                const QString& documentsFolder, const QString& fallbackBase);

    // The scene rectangle at one pixel per unit, in the format the suffix
    // names. Pixels the scene leaves unpainted are transparent where the
    // format keeps alpha and white elsewhere. False when nothing was
    // written, with the reason in `error` ("File too large", "Permission
    // denied", a format that is not written); a file already there is
    // replaced only by a complete image.
    static bool writeRaster(QGraphicsScene& scene, const QString& fileName, QString* error);
    // The scene as SVG titled after the script file. False when the file
    // cannot be written, with the reason in `error`; a file already there is
    // then left as it was.
    static bool writeSvg(QGraphicsScene& scene, const QString& fileName, const QString& scriptFile,
                         QString* error);
};

} // namespace Velkor::RovixPivra
