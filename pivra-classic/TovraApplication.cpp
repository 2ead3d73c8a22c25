#include "TovraApplication.h"

#include "ConnectionUrl.h"
#include "EditorLogging.h"
#include "LinkNotOpenedMessage.h"

#include <QFileOpenEvent>

namespace tovra {

TovraApplication::TovraApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_desktopUrls(rovix::launching::make_system_launcher())
{
    connect(&m_desktopUrls, &rovix::launching::DesktopUrlHandler::notOpened, this, &showLinkNotOpened);
}

TovraApplication::~TovraApplication() = default;

bool TovraApplication::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen) {
        const auto* openEvent = static_cast<QFileOpenEvent*>(e);
        const QUrl url = openEvent->url();
        // The query and any user information may hold a password: neither is
        // ever logged.
        qCDebug(Velkor::lcEditorProgram)
            << "Open file" << openEvent->file() << url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)
            << url.path() << url.scheme();
        const ConnectionUrl request = ConnectionUrl::parse(url);
        // The device manager is asked for first, so that the robot it serves
        // can be found once it reports it.
        if (request.hasEndpoint)
            emit endpointConnectionRequest(request.endpoint, request.password);
        if (request.hasUuid)
            emit deviceConnectionRequest(request.uuid);
    }
    return QApplication::event(e);
}

} // namespace tovra
