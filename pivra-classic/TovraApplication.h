#pragma once

#include "DesktopUrlHandler.h"

#include <QApplication>
#include <QByteArray>
#include <QUrl>
#include <QUuid>

namespace tovra {

// The editor's application object. Besides being the QApplication, it turns
// the operating system's URL-open events for "tovra:connect-to-device" into
// a request to connect to a device manager and a request for a robot. The
// web pages its links lead to are opened through the suite's own launcher;
// where nothing on this computer can open one, a message box says so, above
// the window that holds the link.
class TovraApplication : public QApplication
{
    Q_OBJECT

public:
    TovraApplication(int& argc, char** argv);
    ~TovraApplication() override;

    bool event(QEvent* e) override;

signals:
    void deviceConnectionRequest(QUuid id);
    void endpointConnectionRequest(QUrl endpoint, QByteArray password);

private:
    rovix::launching::DesktopUrlHandler m_desktopUrls;
};

} // namespace tovra
