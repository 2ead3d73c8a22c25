#pragma once

class QUrl;

namespace tovra {

// Tells the user, in a message box of its own above the active window, that
// no program on this computer could open the link (a help page, a web page),
// as the launcher's screens tell that an environment could not be started.
// The box does not hold up the caller: what opened the link goes on.
void showLinkNotOpened(const QUrl& url);

} // namespace tovra
