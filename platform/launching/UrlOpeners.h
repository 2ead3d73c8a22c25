#pragma once

#include "ProgramLauncher.h"

#include <QList>
#include <QProcessEnvironment>
#include <QUrl>

namespace rovix::launching {

// The programs that may open the URL on this computer, best first, each
// found on the environment's search path and to be started with the URL
// among its arguments:
//  1. the desktop's opener, xdg-open;
//  2. except for mail, the browsers the user names in DEFAULT_BROWSER, or
//     else in BROWSER: commands separated by colons, each a program and its
//     arguments split into words as a shell would (quotes included) but
//     never read by one, in which "%s" stands for the URL and "%%" for a
//     percent sign; a command without "%s" gets the URL last;
//  3. the opener of a KDE desktop ("kfmclient exec") or a GNOME one
//     ("gnome-open");
//  4. the browsers google-chrome, firefox, mozilla and opera.
// This is the order in which Qt's own opener looked for one.
QList<ProgramStart> url_openers(const QUrl& url, const QProcessEnvironment& environment);

} // namespace rovix::launching
