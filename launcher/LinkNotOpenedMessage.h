#pragma once

class QUrl;

namespace tovra {

// Tells the user, in a message box of its own, that no program on this
// computer could open the link (a help page, a web page), as the screens
// tell that an environment could not be started. The box does not hold up
// the caller: the QML that opened the link goes on.
void showLinkNotOpened(const QUrl& url);

} // namespace tovra
