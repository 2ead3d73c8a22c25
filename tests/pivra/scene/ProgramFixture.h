#pragma once

#include "../ProgramText.h"
#include "LoadWarning.h"
#include "Scene.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Velkor::RovixPivra::Test {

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
