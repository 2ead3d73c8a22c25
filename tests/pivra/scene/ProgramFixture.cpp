#include "ProgramFixture.h"

#include <QDomDocument>

namespace Velkor::RovixPivra::Test {

QString card(const QString& type, const QString& name, std::initializer_list<int> values)
{
    QString text = QStringLiteral("<block type=\"%1\" name=\"%2\"").arg(type, name);
    int i = 0;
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

std::unique_ptr<Scene> loadScene(const QString& programText)
{
    QDomDocument document;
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
    return index >= 0 && index < code.size() ? code[index] : QString();
}

WarningCapture::WarningCapture()
{
    previous = LoadWarning::setHandler([this](const QString&, const QString& text) { texts.append(text); });
}

WarningCapture::~WarningCapture()
{
    LoadWarning::setHandler(previous);
}

} // namespace Velkor::RovixPivra::Test
