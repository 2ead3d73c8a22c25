// Arbitrary bytes as a visual program document handed to the editing widget,
// as a script file's content reaches it. Checks that loading never asks the
// user more than once, and that what loads saves back to the same document
// after a second load.
#include "LoadWarning.h"
#include "RecordingHost.h"
#include "RovixVisualProgramming.h"
#include "XmlInput.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

int warningsShown = 0;

struct Editor
{
    Editor()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quiet);
        // Window geometry is stored on every load; keep it out of the user's settings.
        qputenv("XDG_CONFIG_HOME",
                QDir::temp().filePath(QStringLiteral("rovix-pivra-document-fuzz")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        app = std::make_unique<QApplication>(argc, argv);
        Velkor::RovixPivra::LoadWarning::setHandler([](const QString&, const QString&) { ++warningsShown; });
        window = std::make_unique<Velkor::RovixPivra::Test::RecordingHost>();
        widget = std::make_unique<Velkor::RovixPivra::RovixVisualProgramming>(window.get());
    }

    int argc = 1;
    char name[16] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Velkor::RovixPivra::Test::RecordingHost> window;
    std::unique_ptr<Velkor::RovixPivra::RovixVisualProgramming> widget;
};

// Never destroyed: at exit Qt's own globals may already be gone.
Editor& editor()
{
    static Editor* instance = new Editor;
    return *instance;
}

} // namespace

// fontconfig loses one buffer while it reads its configuration, the first
// time Qt asks for a font; nothing here can free it, and without this the
// leak check stops the fuzzer on its first input. The fast unwinder stops
// inside the library, so the library's name is what the stack shows.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Editor& e = editor();
    // As the editor reads files: within bounds, or nothing.
    QDomDocument document;
    Velkor::RovixPivra::XmlInput::parse(QByteArray(reinterpret_cast<const char*>(data), int(size)),
                                        &document);

    warningsShown = 0;
    e.widget->loadFromDom(document, true);
    if (warningsShown > 1) {
        std::fprintf(stderr, "one document opened %d message boxes\n", warningsShown);
        std::abort();
    }

    const QDomDocument saved = e.widget->saveToDom();
    e.widget->loadFromDom(saved, true);
    const QDomDocument again = e.widget->saveToDom();
    if (saved.toString() != again.toString()) {
        std::fprintf(stderr, "saved program changed on reload:\n%s\n%s\n", qPrintable(saved.toString()),
                     qPrintable(again.toString()));
        std::abort();
    }
    e.widget->undo();
    e.widget->redo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
