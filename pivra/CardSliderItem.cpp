/*
 * Lets a program hold thousands of card sliders and creates a real CardSlider only while one is in
 * use. Each item keeps its own value and paints itself through a hidden CardSlider shared per
 * style sheet. Hover, a press or the keyboard calls widget(), which builds the slider inside a
 * proxy and relays its edit signals. A lost focus, the end of an edit, the pointer leaving and a
 * release each queue releaseWidgetIfUnused, which drops the widget once nothing holds it. setValue
 * keeps the item and the widget in step and tells listeners and assistive technology.
 */
#include "CardSliderItem.h"

#include "CardSlider.h"
#include "CardSliderAccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

namespace Velkor::RovixPivra {

namespace {

// Room around the slider for the mark of the keyboard: a white band with a
// black line in it, which shows on every card's colours.
constexpr qreal focusMargin = 8;
constexpr qreal focusBandWidth = 6;
constexpr qreal focusLineWidth = 2;

CardSlider* newSlider(Qt::Orientation orientation, int minimum, int maximum, const QSizeF& size,
                      const QString& styleSheet)
{
    auto* slider = new CardSlider(orientation);
    slider->setRange(minimum, maximum);
    slider->setStyleSheet(styleSheet);
    slider->resize(size.toSize());
    return slider;
}

// The hidden widget that draws every slider of one look. It is never shown,
// so it has no window; the application object takes it along when it goes.
CardSlider* painterFor(Qt::Orientation orientation, int minimum, int maximum, const QSizeF& size,
                       const QString& styleSheet)
{
    // Painters are keyed by style sheet alone; orientation, range and size are set again on each
    // call, so sliders that share a sheet but differ in range reuse one widget.
    static QHash<QString, CardSlider*> painters;
    static QPointer<QCoreApplication> application;
    // Empties the map when the application object changes or is destroyed, so no widget from an
    // earlier instance is handed out.
    if (application != QCoreApplication::instance()) {
        painters.clear();
        application = QCoreApplication::instance();
        QObject::connect(application, &QObject::destroyed, [] { painters.clear(); });
    }
    // The reference lets a newly made slider be stored in the map in place.
    CardSlider*& slider = painters[styleSheet];
    if (!slider)
        slider = newSlider(orientation, minimum, maximum, size, styleSheet);
    slider->setOrientation(orientation);
    slider->setRange(minimum, maximum);
    if (slider->size() != size.toSize())
        slider->resize(size.toSize());
    return slider;
}

} // namespace

CardSliderItem::CardSliderItem(Qt::Orientation orientation, int minimum, int maximum, const QSizeF& size,
                               const QString& styleSheet, QGraphicsItem* parent)
    : QGraphicsObject(parent), orientation(orientation), minimum(minimum), maximum(maximum), size(size),
      styleSheet(styleSheet), current(minimum)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    setFlag(QGraphicsItem::ItemIsFocusable);
    CardSliderAccessible::install();
}

void CardSliderItem::setValue(int value)
{
    // For example, with range 0 to 100, 150 becomes 100. The widget is set first and re-enters
    // setValue through its valueChanged connection; that inner call updates current and emits, so
    // this call then stops at the equality check and the signal goes out once.
    value = qBound(minimum, value, maximum);
    if (slider && slider->value() != value)
        slider->setValue(value);
    if (value == current)
        return;
    current = value;
    update();
    emit valueChanged(value);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, value);
        QAccessible::updateAccessibility(&change);
    }
}

void CardSliderItem::editValue(int value)
{
    // Ends a key gesture that has just been released, so this edit becomes an undo step of its
    // own.
    if (slider)
        slider->finishReleasedKeyEdit();
    emit editStarted();
    setValue(value);
    emit editFinished();
}

void CardSliderItem::setAccessibleName(const QString& accessibleName)
{
    name = accessibleName;
    if (slider)
        slider->setAccessibleName(name);
}

bool CardSliderItem::hasKeyboard() const
{
    return hasFocus() || (proxy && proxy->hasFocus());
}

// The widget takes the keys; the item marks itself and tells assistive
// technology where the keyboard went.
void CardSliderItem::focusInEvent(QFocusEvent* event)
{
    // Makes sure the widget and its proxy exist, so the proxy can take the focus.
    widget();
    if (proxy)
        proxy->setFocus(event->reason());
    update();
}

void CardSliderItem::keyboardChanged()
{
    update();
    // Only a gain of the keyboard is announced; a loss just repaints the focus mark away.
    if (QAccessible::isActive() && hasKeyboard()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

CardSlider* CardSliderItem::widget()
{
    if (slider)
        return slider;
    // The new widget starts from the item's value and name, so it matches what the item was
    // drawing.
    slider = newSlider(orientation, minimum, maximum, size, styleSheet);
    slider->setValue(current);
    slider->setAccessibleName(name);
    proxy = new QGraphicsProxyWidget(this);
    proxy->setWidget(slider);
    proxy->setAcceptDrops(false);
    proxy->resize(size);
    connect(slider, &QSlider::valueChanged, this, &CardSliderItem::setValue);
    // openEdits keeps the widget alive through a gesture; the floor at zero absorbs a finish that
    // has no matching start.
    connect(slider, &CardSlider::editStarted, this, [this] {
        ++openEdits;
        emit editStarted();
    });
    connect(slider, &CardSlider::editFinished, this, [this] {
        openEdits = qMax(openEdits - 1, 0);
        emit editFinished();
        // A finished edit may have been the widget's last use, so a release is tried.
        releaseWidgetLater();
    });
    slider->installEventFilter(this);
    update();
    return slider;
}

bool CardSliderItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == slider && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Told once the widget's focus has settled.
        QTimer::singleShot(0, this, &CardSliderItem::keyboardChanged);
        // Losing the focus may leave the widget unused, so a release is tried.
        if (event->type() == QEvent::FocusOut)
            releaseWidgetLater();
    }
    return QGraphicsObject::eventFilter(watched, event);
}

void CardSliderItem::releaseWidgetLater()
{
    // Deferred to the next pass of the event loop, so the event or signal that asked for it
    // finishes while the widget and proxy still exist.
    QTimer::singleShot(0, this, &CardSliderItem::releaseWidgetIfUnused);
}

void CardSliderItem::releaseWidgetIfUnused()
{
    // Hover, an open edit, a held handle, or the focus on the widget or its proxy each keeps the
    // widget.
    if (!slider || hovered || openEdits > 0 || slider->isSliderDown() || slider->hasFocus() ||
        (proxy && proxy->hasFocus()))
        return;
    // The filter and connections are removed first so the widget sends nothing back; the proxy,
    // which owns the widget, is deleted later and takes the widget with it.
    slider->removeEventFilter(this);
    slider->disconnect(this);
    proxy->deleteLater();
    proxy = nullptr;
    slider = nullptr;
    update();
}

QRectF CardSliderItem::boundingRect() const
{
    // Grows by focusMargin on each side so the focus band lies inside the painted area.
    return QRectF(QPointF(0, 0), size).adjusted(-focusMargin, -focusMargin, focusMargin, focusMargin);
}

// The pointer finds the slider itself, not the room around it.
QPainterPath CardSliderItem::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), size));
    return path;
}

// Draws what the widget's proxy would: the widget rendered over the exposed
// part of the item.
void CardSliderItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (hasKeyboard()) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        // With margin 8 and band width 6, the band's centre lies 5 outside the slider, so the band
        // covers 2 to 8 outside it and stays within the bounding rect.
        const qreal inset = focusMargin - focusBandWidth / 2;
        const QRectF band = QRectF(QPointF(0, 0), size).adjusted(-inset, -inset, inset, inset);
        painter->setPen(QPen(Qt::white, focusBandWidth));
        painter->drawRoundedRect(band, 4, 4);
        painter->setPen(QPen(Qt::black, focusLineWidth));
        painter->drawRoundedRect(band, 4, 4);
        painter->restore();
    }
    // While the widget exists its proxy draws it, so only the focus mark is drawn here.
    if (slider)
        return;
    // Only the exposed part inside the slider's own rect is rendered; an exposure of the margin
    // alone draws nothing more.
    const QRect exposed = (option->exposedRect & QRectF(QPointF(0, 0), size)).toAlignedRect();
    if (exposed.isEmpty())
        return;
    CardSlider* look = painterFor(orientation, minimum, maximum, size, styleSheet);
    {
        // Blocks signals so setting the shared painter's value notifies no one.
        const QSignalBlocker quiet(look);
        look->setValue(current);
    }
    look->render(painter, exposed.topLeft(), exposed);
}

void CardSliderItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    hovered = true;
    // Entering builds the widget, so the press and drag that follow reach a real slider.
    widget();
    QGraphicsObject::hoverEnterEvent(event);
}

void CardSliderItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    hovered = false;
    releaseWidgetLater();
    QGraphicsObject::hoverLeaveEvent(event);
}

void CardSliderItem::forward(QGraphicsSceneMouseEvent* event)
{
    if (!proxy || !scene()) {
        event->ignore();
        return;
    }
    // The position is mapped into the proxy's coordinates before the event is sent to it.
    event->setPos(proxy->mapFromItem(this, event->pos()));
    scene()->sendEvent(proxy, event);
}

void CardSliderItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    widget();
    // The proxy takes the focus only when the widget's policy accepts focus by click.
    if (proxy && (slider->focusPolicy() & Qt::ClickFocus))
        proxy->setFocus(Qt::MouseFocusReason);
    forward(event);
}

void CardSliderItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    forward(event);
}

void CardSliderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    forward(event);
    // The release may end the last use when there is no hover, so a release of the widget is
    // tried.
    releaseWidgetLater();
}

} // namespace Velkor::RovixPivra
