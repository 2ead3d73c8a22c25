#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace Velkor::RovixPivra::Test {

// Program text as the editor stores it, built up for the tests.
// Text of a "block" element with the given values (value0, value1, ...).
QString card(const QString& type, const QString& name, std::initializer_list<int> values = {});
QString event(const QString& name, std::initializer_list<int> values = {});
QString action(const QString& name, std::initializer_list<int> values = {});
QString stateFilter(std::initializer_list<int> values);
// One row of cards.
QString set(const QStringList& cards);
QString program(bool advanced, const QStringList& sets);

} // namespace Velkor::RovixPivra::Test
