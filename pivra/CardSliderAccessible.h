#pragma once

#include <QAccessibleObject>

namespace Velkor::RovixPivra {

class CardSliderItem;

// What assistive technology learns of a slider on a card, whether its widget
// exists or not: a slider with the name the card gave it and its value, which
// it may also set (as one edit of the user).
class CardSliderAccessible : public QAccessibleObject, public QAccessibleValueInterface
{
public:
    explicit CardSliderAccessible(CardSliderItem* slider);

    // Makes every slider on a card answer with this interface; once is enough.
    static void install();

    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Slider; }
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    CardSliderItem* item() const;
};

} // namespace Velkor::RovixPivra
