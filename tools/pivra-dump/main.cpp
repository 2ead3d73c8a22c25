// pivra-dump FILE: reads a visual program (a document with root "pivraroot",
// or a Kesh script file carrying one), compiles it the way the editor does and
// prints one JSON object with the outcome, the code blocks and the row map.
#include "Compiler.h"
#include "LoadWarning.h"
#include "ProgramFile.h"
#include "Scene.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cstdio>

using Velkor::RovixPivra::Compiler;
using Velkor::RovixPivra::LoadWarning;
using Velkor::RovixPivra::Scene;

namespace {

// Keys in a fixed, readable order: ok, error, blocks, map.
QByteArray quoted(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray dump(const Scene& scene)
{
    const Compiler::CompilationResult& result = scene.compilationResult;
    QByteArray out = "{\"ok\": ";
    out += result.isSuccessful() ? "true" : "false";
    if (!result.isSuccessful()) {
        out += ", \"error\": {\"type\": " + QByteArray::number(int(result.errorType)) +
               ", \"row\": " + QByteArray::number(result.errorRow) +
               ", \"otherRow\": " + QByteArray::number(result.otherRow) +
               ", \"message\": " + quoted(result.getMessage(scene.getAdvanced())) + "}";
    }
    out += ", \"blocks\": [";
    const QStringList blocks = scene.getCode();
    for (int i = 0; i < blocks.size(); ++i)
        out += (i ? ", " : "") + quoted(blocks[i]);
    out += "], \"map\": [";
    const std::vector<int>& map = scene.getCompiler().getCodeIdMap();
    for (size_t i = 0; i < map.size(); ++i)
        out += (i ? ", " : "") + QByteArray::number(map[i]);
    out += "]}\n";
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    // The cards are graphics items and need a GUI application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pivra-dump"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Compiles a visual program file and prints the generated code as JSON."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Visual program document or Kesh script file."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: pivra-dump FILE\n");
        return 2;
    }

    ProgramFile file;
    if (!file.load(parser.positionalArguments().first())) {
        std::fprintf(stderr, "pivra-dump: %s\n", qUtf8Printable(file.error()));
        return 2;
    }

    // Unreadable cards are reported, not shown in a dialog.
    LoadWarning::setHandler([](const QString& title, const QString& text) {
        std::fprintf(stderr, "pivra-dump: %s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
    });

    Scene scene;
    if (!file.program().isNull())
        scene.deserialize(file.program(), file.columns());
    scene.recompileWithoutSetModified();

    const QByteArray out = dump(scene);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
