#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace rovix::launching {

// Starts the program (a path, or a name looked up on the search path) as a
// process of its own that outlives the caller, in a session of its own,
// with this environment, its standard input reading nothing and its output
// going where the caller's goes. Unlike QProcess::startDetached, which
// hands SIGPIPE ignored to the program, it begins with the system's default
// signal dispositions and no signal blocked, whatever the caller set.
// Empty once the program runs, else why it could not be executed.
QString startDetached(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment);

} // namespace rovix::launching
