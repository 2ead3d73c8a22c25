#pragma once

#include "LoadWarning.h"
#include "Scene.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace Velkor::RovixPivra::Test {

// Text of a "block" element with the given values (value0, value1, ...).
QString card(const QString& type, const QString& name, std::initializer_list<int> values = {});
QString event(const QString& name, std::initializer_list<int> values = {});
QString action(const QString& name, std::initializer_list<int> values = {});
QString stateFilter(std::initializer_list<int> values);
QString set(const QStringList& cards);
QString program(bool advanced, const QStringList& sets);

// A scene loaded from program text and compiled, as the editor loads a file.
std::unique_ptr<Scene> loadScene(const QString& programText);

// The code block of a row after a successful compilation, empty otherwise.
QString rowCode(const Scene& scene, int row);

// Collects load warnings instead of showing them, for as long as it lives.
class WarningCapture
{
public:
    WarningCapture();
    ~WarningCapture();
    QStringList texts;

private:
    LoadWarning::Handler previous;
};

} // namespace Velkor::RovixPivra::Test
