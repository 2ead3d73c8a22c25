/*
 * Implements the host interface by writing each request into log instead of acting on it. Shown
 * code goes to log.displayed with its highlighted row, and every other call's name goes to
 * log.calls. Calls that return a value take it from log, and a set onNewFile hook decides
 * newFile's answer in place of newFileAnswer.
 */
#include "RecordingHost.h"

namespace Velkor::RovixPivra::Test {

void RecordingHost::connectEventsReceived(QObject* context, std::function<void(const QVariantMap&)> receiver)
{
    // Qt runs the receiver in context's thread and drops the connection when context is destroyed;
    // tests fire it by emitting eventsReceived.
    connect(this, &RecordingHost::eventsReceived, context, std::move(receiver));
}

void RecordingHost::displayCode(const QList<QString>& code, int highlighted)
{
    log.displayed.append({QStringList(code), highlighted});
}

void RecordingHost::loadAndRun()
{
    log.calls.append(QStringLiteral("loadAndRun"));
}

void RecordingHost::stop()
{
    log.calls.append(QStringLiteral("stop"));
}

bool RecordingHost::newFile()
{
    log.calls.append(QStringLiteral("newFile"));
    if (log.onNewFile)
        return log.onNewFile();
    return log.newFileAnswer;
}

void RecordingHost::openFile()
{
    log.calls.append(QStringLiteral("openFile"));
    if (log.onOpenFile)
        log.onOpenFile();
}

bool RecordingHost::saveFile(bool saveAs)
{
    // The flag is part of the recorded name, so a test can tell Save As from Save.
    log.calls.append(saveAs ? QStringLiteral("saveFile(true)") : QStringLiteral("saveFile(false)"));
    return log.saveFileAnswer;
}

QString RecordingHost::openedFileName() const
{
    return log.openedFile;
}

} // namespace Velkor::RovixPivra::Test
