#pragma once

#include "VisualProgrammingHost.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace Velkor::RovixPivra::Test {

// Stands in for the editor's main window: records what the editing widget
// asks of its host instead of talking to a robot or to files. Tests read the
// log, choose the answers of the calls that return something, and emit
// eventsReceived as the robot's events would arrive.
class RecordingHost : public QObject, public VisualProgrammingHost
{
    Q_OBJECT

public:
    struct Log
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
        // Runs inside newFile and openFile, standing for the main window's
        // own work there (its question about unsaved changes, loading a file).
        std::function<bool()> onNewFile;
        std::function<void()> onOpenFile;

        void clear() { *this = Log(); }
    };

    Log log;

    void connectEventsReceived(QObject* context, std::function<void(const QVariantMap&)> receiver) override;
    void displayCode(const QList<QString>& code, int highlighted) override;
    void loadAndRun() override;
    void stop() override;
    bool newFile() override;
    void openFile() override;
    bool saveFile(bool saveAs) override;
    QString openedFileName() const override;

signals:
    void eventsReceived(const QVariantMap& variables);
};

} // namespace Velkor::RovixPivra::Test
