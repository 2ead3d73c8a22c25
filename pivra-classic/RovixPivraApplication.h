#pragma once

#include <QList>
#include <QSplitter>
#include <QString>
#include <QUuid>
#include <QVariantMap>

namespace tovra {
class RovixDeviceManagerClient;
}

namespace Velkor {

// The editor's main window: the visual editing widget on one side, the
// generated code on the other, following one robot of the device manager.
// The editing widget calls back into it for file commands, for loading and
// running the program and for showing the code.
class RovixPivraApplication : public QSplitter
{
    Q_OBJECT

public:
    RovixPivraApplication(tovra::RovixDeviceManagerClient* client, const QUuid& id);
    ~RovixPivraApplication() override;

    // Replaces the code view's content by `code` (block 0 initialises),
    // tinting block `highlighted` (-1: none), and mirrors it to the robot.
    void displayCode(const QList<QString>& code, int highlighted);
    void loadAndRun();
    void stop();
    // False when the user cancelled the question about unsaved changes.
    bool newFile();
    void openFile();
    bool saveFile(bool saveAs);
    QString openedFileName() const;

signals:
    // Every events map the held robot reports, by event name.
    void eventsReceived(const QVariantMap& variables);

public slots:
    void connectToDevice(QUuid id);
};

} // namespace Velkor
