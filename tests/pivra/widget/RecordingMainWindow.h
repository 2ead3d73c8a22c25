#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Velkor::RovixPivra::Test {

// What the editing widget asked of the main window. The recording
// implementation of the main window writes here; tests read it and choose
// the answers of the calls that return something.
struct MainWindowLog
{
    struct DisplayedCode
    {
        QStringList code;
        int highlighted = -1;
    };

    QList<DisplayedCode> displayed;
    QStringList calls; // "loadAndRun", "stop", "newFile", "openFile", "saveFile(true)", ...

    bool newFileAnswer = true;
    bool saveFileAnswer = true;
    QString openedFile;
    // Runs inside newFile and openFile, standing for the main window's own
    // work there (its question about unsaved changes, loading a file).
    std::function<bool()> onNewFile;
    std::function<void()> onOpenFile;

    void clear() { *this = MainWindowLog(); }
};

MainWindowLog& mainWindowLog();

} // namespace Velkor::RovixPivra::Test
