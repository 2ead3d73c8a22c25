/*
 * A card that holds a six-note tune: each column has a pitch from 0 to 4, or a rest, and a short
 * or long duration. Mouse presses and drags on the painted grid go through idxAndValFromPos to get
 * a column and a pitch. setNote and setDuration then change the two arrays, repaint and emit
 * contentChanged. getValue packs one column with the duration in the high byte and the note in the
 * low byte, and setValue unpacks and checks that same form.
 */
#include "SoundActionBlock.h"

#include "SharedPictures.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <cmath>

namespace Velkor {
namespace RovixPivra {

namespace {

constexpr unsigned columns = 6;
constexpr unsigned rest = 5;
constexpr unsigned shortNote = 1;
constexpr unsigned longNote = 2;
// Five pitch rows of 37-unit cells fill the 185-unit height from y = 60, and six columns start at
// x = 17.
const QRectF grid(17, 60, 220, 185);
constexpr int cell = 37;

} // namespace

SoundActionBlock::SoundActionBlock(QGraphicsItem* parent)
    : Block(QStringLiteral("action"), QStringLiteral("sound"), parent)
{
    newPictureItem(QStringLiteral(":/images/notes.svgz"), this);
}

int SoundActionBlock::getValue(unsigned index) const
{
    if (index >= columns)
        return -1;
    // Example: duration 2 and note 3 give (2 << 8) | 3 = 515.
    return int((durations[index] << 8) | notes[index]);
}

void SoundActionBlock::setValue(unsigned index, int value)
{
    if (index >= columns)
        return;
    // Reverses getValue's packing: 515 yields note 3 and duration 2.
    const unsigned note = unsigned(value) & 0xff;
    const unsigned duration = (unsigned(value) >> 8) & 0xff;
    // The code generator looks notes and durations up in tables: anything else would read past them.
    if (note > rest || (duration != shortNote && duration != longNote))
        return;
    notes[index] = note;
    durations[index] = duration;
    update();
    emit contentChanged();
}

QVector<quint16> SoundActionBlock::getValuesCompressed() const
{
    unsigned packedNotes = 0;
    unsigned packedDurations = 0;
    for (unsigned i = 0; i < columns; ++i) {
        // Notes become base-6 digits and durations base-3 digits. Six base-6 digits reach at most
        // 6^6 - 1 = 46655, so both sums fit in 16 bits.
        packedNotes = packedNotes * 6 + notes[i];
        packedDurations = packedDurations * 3 + durations[i];
    }
    return {quint16(packedNotes), quint16(packedDurations)};
}

void SoundActionBlock::setNote(unsigned index, unsigned note)
{
    if (index >= columns || note > rest || notes[index] == note)
        return;
    notes[index] = note;
    update();
    emit contentChanged();
}

void SoundActionBlock::setDuration(unsigned index, unsigned duration)
{
    if (index >= columns || (duration != shortNote && duration != longNote) || durations[index] == duration)
        return;
    durations[index] = duration;
    update();
    emit contentChanged();
}

void SoundActionBlock::idxAndValFromPos(const QPointF& pos, bool* ok, unsigned& idx, unsigned& val) const
{
    const int x = int(std::floor(pos.x()));
    const int y = int(std::floor(pos.y()));
    // The bottom edge would be a sixth, non-existent row.
    const bool inside = grid.contains(pos) && y != int(grid.bottom());
    if (ok)
        *ok = inside;
    if (!inside)
        return;
    // Example: pos (60, 100) gives column (60 - 17) / 37 = 1 and pitch 4 - (100 - 60) / 37 = 3.
    // The top cell row is pitch 4.
    idx = unsigned((x - int(grid.left())) / cell);
    val = unsigned(4 - (y - int(grid.top())) / cell);
}

void SoundActionBlock::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Block::paint(painter, option, widget);
    // Draws the five bands from pitch 4 at the top down to pitch 0, and on each band the notes of
    // the columns at that pitch. A rest (5) matches no band, so it is not drawn.
    for (int i = 0; i < 5; ++i) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::lightGray);
        painter->drawRect(QRectF(17, 62 + cell * i, 222, 33));
        for (unsigned j = 0; j < columns; ++j) {
            if (notes[j] != unsigned(4 - i))
                continue;
            // A long note is a white circle with a thick black outline; a short note is a filled
            // black disc.
            if (durations[j] == longNote) {
                painter->setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                painter->setBrush(Qt::white);
                painter->drawEllipse(QRectF(20 + cell * j, 63 + cell * i, 31, 31));
            } else {
                painter->setPen(Qt::NoPen);
                painter->setBrush(Qt::black);
                painter->drawEllipse(QRectF(19 + cell * j, 62 + cell * i, 33, 33));
            }
        }
    }
}

void SoundActionBlock::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    bool inside = false;
    unsigned idx = 0, val = 0;
    idxAndValFromPos(event->pos(), &inside, idx, val);
    if (event->button() != Qt::LeftButton || !inside) {
        Block::mousePressEvent(event);
        return;
    }
    // Clicking a column's own note cycles it short, long, rest; any other cell moves the note there.
    if (notes[idx] == rest) {
        setDuration(idx, shortNote);
        setNote(idx, val);
    } else if (notes[idx] != val) {
        setNote(idx, val);
    } else if (durations[idx] == longNote) {
        setNote(idx, rest);
    } else {
        setDuration(idx, longNote);
    }
    // From here on, mouseMoveEvent moves notes under the pointer instead of passing the drag to
    // Block.
    valueDragging = true;
    setChangedFlag();
}

void SoundActionBlock::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!valueDragging) {
        Block::mouseMoveEvent(event);
        return;
    }
    bool inside = false;
    unsigned idx = 0, val = 0;
    idxAndValFromPos(event->pos(), &inside, idx, val);
    // A drag changes only pitches and keeps each column's duration. Pointer positions off the grid
    // leave the card unchanged.
    if (inside)
        setNote(idx, val);
}

} // namespace RovixPivra
} // namespace Velkor
