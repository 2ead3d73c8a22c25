/*
 * Builds program text in the editor's XML form from the inside out. card writes one self-closing
 * block element, and event, action and stateFilter fix its type (stateFilter also its name). set
 * wraps cards in a set element, and program wraps the sets with advanced_mode written as 1 or 0.
 * The pieces are joined with no separator.
 */
#include "ProgramText.h"

namespace Velkor::RovixPivra::Test {

QString card(const QString& type, const QString& name, std::initializer_list<int> values)
{
    QString text = QStringLiteral("<block type=\"%1\" name=\"%2\"").arg(type, name);
    int i = 0;
    // Values are numbered from 0 in the order given, so the values {5, -2} give value0="5"
    // value1="-2".
    for (int value : values)
        text += QStringLiteral(" value%1=\"%2\"").arg(i++).arg(value);
    return text + QStringLiteral("/>");
}

QString event(const QString& name, std::initializer_list<int> values)
{
    return card(QStringLiteral("event"), name, values);
}

QString action(const QString& name, std::initializer_list<int> values)
{
    return card(QStringLiteral("action"), name, values);
}

QString stateFilter(std::initializer_list<int> values)
{
    return card(QStringLiteral("state"), QStringLiteral("statefilter"), values);
}

QString set(const QStringList& cards)
{
    return QStringLiteral("<set>") + cards.join(QString()) + QStringLiteral("</set>");
}

QString program(bool advanced, const QStringList& sets)
{
    return QStringLiteral("<program advanced_mode=\"%1\">").arg(advanced ? 1 : 0) + sets.join(QString()) +
           QStringLiteral("</program>");
}

} // namespace Velkor::RovixPivra::Test
