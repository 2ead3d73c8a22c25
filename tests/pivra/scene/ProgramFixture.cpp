/*
 * Helpers for the scene tests. loadScene parses program text, deserializes it into a new Scene and
 * compiles without marking it modified. rowCode finds a row's block through the compiler's row
 * map, and WarningCapture swaps the load warning handler while it lives.
 */
#include "ProgramFixture.h"

#include <QDomDocument>

namespace Velkor::RovixPivra::Test {

std::unique_ptr<Scene> loadScene(const QString& programText)
{
    QDomDocument document;
    // The parse result is not checked; callers rely on their text being well-formed.
    document.setContent(programText);
    auto scene = std::make_unique<Scene>();
    scene->deserialize(document.documentElement());
    scene->recompileWithoutSetModified();
    return scene;
}

QString rowCode(const Scene& scene, int row)
{
    const int index = scene.getCompiler().getSetToCodeIdMap(row);
    const QStringList code = scene.getCode();
    // A row mapped to -1 or past the list gives an empty string.
    return index >= 0 && index < code.size() ? code[index] : QString();
}

WarningCapture::WarningCapture()
{
    // The handler captures this, so captures must end in reverse order of creation.
    previous = LoadWarning::setHandler([this](const QString&, const QString& text) { texts.append(text); });
}

WarningCapture::~WarningCapture()
{
    LoadWarning::setHandler(previous);
}

} // namespace Velkor::RovixPivra::Test
