/*
 * Builds one image of launcher artwork from a text description. Each non-comment line becomes an
 * Item, either a section title or a picture with its size and background. A layout pass loads each
 * picture's frames through framesOf, sizes its cell and wraps cells into rows of a fixed-width
 * sheet, recording Placed entries that point back into the item list. A drawing pass then paints
 * section titles, backgrounds, frames and labels. The image height is known only after layout,
 * which is why the two passes stay in this order. SVG files go through SvgPicture; every other
 * file goes through QImageReader.
 */
#include "ContactSheet.h"

#include "SvgPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QTextStream>
#include <QVector>

namespace {

// Width of the whole sheet; a row wraps before a cell would cross sheetWidth - margin.
constexpr int sheetWidth = 1800;
constexpr int margin = 24;
constexpr int gap = 16;
constexpr int labelHeight = 22;
constexpr int sectionHeight = 40;
constexpr int cellPadding = 10;

// A section title when `section` is non-empty; otherwise a picture, with a path relative to the
// root, the size shown at 1x and the background drawn behind it.
struct Item
{
    QString section; // set for section titles
    QString path;
    QSize size;
    QColor background;
};

// The frames to show of one file: a still picture gives one, an animation two.
QVector<QImage> framesOf(const QString& file, QSize size, QString* error)
{
    // The suffix test is case-sensitive, so a ".SVG" file goes to QImageReader instead.
    if (file.endsWith(QLatin1String(".svg"))) {
        const SvgPicture picture(file);
        if (!picture.isValid()) {
            *error = picture.error();
            return {};
        }
        return {picture.render(size), picture.render(size * 2)};
    }
    QImageReader reader(file);
    const bool animated = reader.supportsAnimation();
    // imageCount() may report 0 when the format cannot tell, so at least one read is attempted.
    const int count = qMax(1, reader.imageCount());
    QVector<QImage> images;
    // Each read() moves on to the next image. The first unreadable image fails the whole file and
    // sets the error text.
    for (int i = 0; i < count; ++i) {
        const QImage image = reader.read();
        if (image.isNull()) {
            *error = QStringLiteral("%1: %2").arg(file, reader.errorString());
            return {};
        }
        images.append(image);
    }
    // An animation shows its first frame and one from the middle; a file of
    // several sizes (an icon) shows the picture meant for each size.
    const auto pick = [&images](QSize target) {
        QImage best = images.first();
        for (const QImage& image : images)
            if (image.width() >= target.width() &&
                (best.width() < target.width() || image.width() < best.width()))
                best = image;
        return best.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    if (animated) {
        QVector<QImage> shown;
        // The middle index is size / 2, so 10 frames show frames 0 and 5. The list holds four
        // images: both frames at 1x, then at 2x.
        for (const QImage& frame : {images.first(), images[images.size() / 2]}) {
            shown.append(frame.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            shown.append(frame.scaled(size * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        return shown;
    }
    return {pick(size), pick(size * 2)};
}

// Used both to measure and to draw labels, so the measured width matches the text that is painted.
QFont labelFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

// "folder/name (WxH, 1x + 2x)": the folder tells apart files of one name.
QString labelOf(const Item& item)
{
    // The name of the parent folder, not the full path, goes in front of the file name.
    const QFileInfo info(item.path);
    return QStringLiteral("%1/%2  (%3x%4, 1x + 2x)")
        .arg(info.dir().dirName(), info.fileName())
        .arg(item.size.width())
        .arg(item.size.height());
}

// Cells are widened to at least this plus padding, so the label is not clipped under narrow
// pictures.
int labelWidth(const Item& item)
{
    return QFontMetrics(labelFont()).horizontalAdvance(labelOf(item));
}

} // namespace

QImage drawContactSheet(const QString& description, const QString& root, QString* error)
{
    QFile file(description);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot open %1").arg(description);
        return {};
    }
    QVector<Item> items;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        // Lines are trimmed, but lineNumber counts every line, comments and blanks included, so
        // error messages point at the real line of the file.
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("section "))) {
            // The title is everything after the 8 characters of "section ".
            items.append({line.mid(8), {}, {}, {}});
            continue;
        }
        // Fields are split on spaces, so a path containing a space gives more than four fields and
        // is rejected. A short line gives an empty fourth field, whose colour is invalid.
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QColor background(fields.value(3));
        if (fields.size() != 4 || fields[1].toInt() <= 0 || fields[2].toInt() <= 0 || !background.isValid()) {
            *error = QStringLiteral("%1:%2: expected <path> <width> <height> <#background>")
                         .arg(description)
                         .arg(lineNumber);
            return {};
        }
        items.append({{}, fields[0], QSize(fields[1].toInt(), fields[2].toInt()), background});
    }

    // Lay out first (to know the height), then draw.
    struct Placed
    {
        QRect cell;
        // Points into `items`, which is not changed after parsing, so the pointer stays valid
        // through drawing.
        const Item* item;
        QVector<QImage> frames;
    };
    QVector<Placed> placed;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (const Item& item : items) {
        if (!item.section.isEmpty()) {
            // A section starts below the current row, with a gap unless it is the first thing
            // placed.
            y += rowHeight + (placed.isEmpty() ? 0 : gap);
            placed.append({QRect(margin, y, sheetWidth - 2 * margin, sectionHeight), &item, {}});
            y += sectionHeight;
            x = margin;
            rowHeight = 0;
            continue;
        }
        // Frames are loaded during layout because a cell's size depends on them. An empty result
        // means failure, and `error` is already set.
        const QVector<QImage> frames = framesOf(QDir(root).filePath(item.path), item.size, error);
        if (frames.isEmpty())
            return {};
        // Padding, then each frame followed by padding: frames 64 and 128 wide give
        // 10+64+10+128+10 = 222. With a tallest frame of 128, the height is 128 + 20 + 22 = 170.
        int width = cellPadding;
        int height = 0;
        for (const QImage& frame : frames) {
            width += frame.width() + cellPadding;
            height = qMax(height, frame.height());
        }
        const QSize cellSize(qMax(width, labelWidth(item) + 2 * cellPadding),
                             height + 2 * cellPadding + labelHeight);
        // A row wraps only when it is not empty, so a cell wider than the sheet sits alone on its
        // row and runs past the margin.
        if (x + cellSize.width() > sheetWidth - margin && x > margin) {
            x = margin;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.append({QRect(QPoint(x, y), cellSize), &item, frames});
        x += cellSize.width() + gap;
        rowHeight = qMax(rowHeight, cellSize.height());
    }

    // The height comes from the final row's top and height plus the bottom margin.
    QImage sheet(sheetWidth, y + rowHeight + margin, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#d9d9de"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Placed& p : placed) {
        // Only section entries have no frames, because a picture that yields none has already
        // ended the function.
        if (p.frames.isEmpty()) {
            QFont font = painter.font();
            font.setPixelSize(20);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(QColor("#222"));
            painter.drawText(p.cell, Qt::AlignLeft | Qt::AlignBottom, p.item->section);
            continue;
        }
        painter.fillRect(p.cell, p.item->background);
        int fx = p.cell.left() + cellPadding;
        for (const QImage& frame : p.frames) {
            painter.drawImage(fx, p.cell.top() + cellPadding, frame);
            fx += frame.width() + cellPadding;
        }
        painter.setFont(labelFont());
        // Dark text on light backgrounds and light text on dark ones, split at lightness 128.
        painter.setPen(p.item->background.lightness() > 128 ? QColor("#333") : QColor("#eee"));
        const QRect label(p.cell.left() + cellPadding, p.cell.bottom() - labelHeight,
                          p.cell.width() - 2 * cellPadding, labelHeight);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, labelOf(*p.item));
    }
    return sheet;
}
