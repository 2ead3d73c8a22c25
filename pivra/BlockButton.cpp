#include "BlockButton.h"

#include "Block.h"
#include "DragRunner.h"
#include "ResizingView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace Velkor::RovixPivra {

namespace {

int nearest(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

BlockButton::BlockButton(const QString& name, QWidget* editor, QWidget* parent)
    : QPushButton(parent), block(Block::createBlock(name, false, nullptr)), editor(editor)
{
    if (block)
        setToolTip(block->getTranslatedName());
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setStyleSheet(QStringLiteral("QPushButton {border: none; }"));
    updateBlockImage(false);
    setAcceptDrops(true);
}

BlockButton::~BlockButton()
{
    delete block;
}

QString BlockButton::getName() const
{
    return block ? block->getName() : QString();
}

void BlockButton::updateBlockImage(bool advanced)
{
    if (!block)
        return;
    block->setAdvanced(advanced);
    setIcon(QIcon(QPixmap::fromImage(block->image(1.0))));
}

double BlockButton::viewScale() const
{
    const ResizingView* view = editor ? editor->findChild<ResizingView*>() : nullptr;
    return view ? view->getComputedScale() : 1.0;
}

void BlockButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!block || event->buttons() == Qt::NoButton)
        return;

    const double s = viewScale();
    auto* drag = new QDrag(this);
    drag->setMimeData(block->mimeData());
    drag->setPixmap(QPixmap::fromImage(block->translucidImage(s)));
    // The pointer's place on the button, carried over to the card picture as
    // large as the view shows cards.
    const QPoint p = event->pos();
    const double unitsPerPixel = std::max(width(), 1) / 256.0;
    drag->setHotSpot(
        QPoint(nearest(nearest(p.x() * s) / unitsPerPixel), nearest(nearest(p.y() * s) / unitsPerPixel)));

    QPointer<BlockButton> self(this);
    const Qt::DropAction action = DragRunner::exec(drag, Qt::CopyAction);
    if (!self)
        return;
    // The drag swallowed the release, so the button would otherwise stay pressed.
    setDown(false);
    if (action != Qt::IgnoreAction) {
        emit contentChanged();
        emit undoCheckpoint();
    }
}

bool BlockButton::acceptsDrop(const QDropEvent* event) const
{
    const QMimeData* data = event->mimeData();
    return block && data && data->hasFormat(QStringLiteral("Block")) &&
           Block::deserializeType(data->data(QStringLiteral("Block"))) == block->getType();
}

void BlockButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The drop itself does nothing: the card's own drag sees the accepted move and
// takes the card out of its row.
void BlockButton::dropEvent(QDropEvent* event)
{
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace Velkor::RovixPivra
