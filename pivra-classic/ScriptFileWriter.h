#pragma once

#include <QByteArray>
#include <QString>

namespace Velkor::ScriptFileWriter {

// Writes `content` as the file `path`, all of it or nothing where the system
// allows. The content goes to a temporary file beside the file and is then
// renamed over it, so that a failure leaves the previous file as it was.
// Where the folder lets no file be created or renamed over this one (a
// teacher's shared script, writable by the pupil in a folder that is not),
// a file that exists and may be written is written in place; should that
// fail midway, what was overwritten is put back, and when it cannot be, the
// reason says that the file may be incomplete. `error` gets the reason of a
// failure.
bool write(const QString& path, const QByteArray& content, QString* error);

} // namespace Velkor::ScriptFileWriter
