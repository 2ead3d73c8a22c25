#pragma once

#include "ProgramLauncher.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace tovra {

// The environment variable through which a started programming environment
// gets the device manager's password: a command line is readable by every
// user of the computer, an environment only by its owner.
inline const QString kPasswordVariable = QStringLiteral("ROVIX_DM_PASSWORD");

// `program` with `args`, where a "--password VALUE" or "--password=VALUE"
// option is taken out and its value put into kPasswordVariable.
rovix::launching::ProgramStart start_without_password_option(const QString& program, const QStringList& args);

// `program` with one "--KEY VALUE" option per entry, in key order; the entry
// "password" goes into kPasswordVariable instead.
rovix::launching::ProgramStart start_with_options(const QString& program, const QVariantMap& options);

// The URL without its query and fragment, which carry the robot's password:
// what may be written to a log.
QString loggable_url(const QUrl& url);

} // namespace tovra
