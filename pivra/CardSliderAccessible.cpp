/*
 * Exposes each CardSliderItem to Qt's accessibility framework as a slider, whether or not its
 * widget exists. install registers a factory once per process, and the factory answers only for
 * objects whose class name is CardSliderItem's. The interface reads the name, value, range and
 * state from the item and places it on screen through the scene's first view. Values set by
 * assistive technology go through editValue, so each one counts as a single edit of the user.
 */
#include "CardSliderAccessible.h"

#include "CardSliderItem.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace Velkor::RovixPivra {

namespace {

QAccessibleInterface* forCardSlider(const QString& className, QObject* object)
{
    if (className == QLatin1String(CardSliderItem::staticMetaObject.className()))
        return new CardSliderAccessible(static_cast<CardSliderItem*>(object));
    return nullptr;
}

// The view that shows the slider; the first one, as the editor has one.
QGraphicsView* viewOf(const CardSliderItem* slider)
{
    const QGraphicsScene* scene = slider->scene();
    return scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
}

} // namespace

CardSliderAccessible::CardSliderAccessible(CardSliderItem* slider) : QAccessibleObject(slider) {}

void CardSliderAccessible::install()
{
    // The function-local static runs the registration once, however many sliders call install.
    static const bool installed = [] {
        QAccessible::installFactory(forCardSlider);
        return true;
    }();
    Q_UNUSED(installed);
}

CardSliderItem* CardSliderAccessible::item() const
{
    return static_cast<CardSliderItem*>(object());
}

QAccessibleInterface* CardSliderAccessible::parent() const
{
    QGraphicsView* view = viewOf(item());
    // The viewport is the widget the item is drawn on, so it stands as the slider's parent in the
    // accessibility tree.
    return view ? QAccessible::queryAccessibleInterface(view->viewport()) : nullptr;
}

QString CardSliderAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return item()->accessibleName();
    case QAccessible::Value:
        return QString::number(item()->value());
    default:
        return {};
    }
}

QAccessible::State CardSliderAccessible::state() const
{
    QAccessible::State state;
    state.focusable = true;
    // Counts the keyboard on the item or on its proxied widget, through hasKeyboard.
    state.focused = item()->hasKeyboard();
    state.invisible = !item()->isVisible();
    state.disabled = !item()->isEnabled();
    return state;
}

QRect CardSliderAccessible::rect() const
{
    QGraphicsView* view = viewOf(item());
    if (!view)
        return {};
    // Uses the shape rather than the bounding rect, so the focus margin is left out; the rect is
    // then mapped from scene to view to screen coordinates.
    const QRectF inScene = item()->mapRectToScene(item()->shape().boundingRect());
    const QRect inView = view->mapFromScene(inScene).boundingRect();
    return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

void* CardSliderAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleObject::interface_cast(type);
}

QVariant CardSliderAccessible::currentValue() const
{
    return item()->value();
}

void CardSliderAccessible::setCurrentValue(const QVariant& value)
{
    // editValue rather than setValue, so the change is framed by editStarted and editFinished like
    // a gesture of the user.
    item()->editValue(value.toInt());
}

QVariant CardSliderAccessible::maximumValue() const
{
    return item()->maximumValue();
}

QVariant CardSliderAccessible::minimumValue() const
{
    return item()->minimumValue();
}

} // namespace Velkor::RovixPivra
