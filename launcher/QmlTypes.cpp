/*
 * Registers the metatypes that the client library's pointers, lists and dongle values need in
 * order to pass through properties and signals. It also registers two types in QML module
 * org.tovra 1.0: RovixNode, which QML may read but not create, and AnimatedIcon, which QML may
 * create. It has to run before QML that uses them is loaded.
 */
#include "QmlTypes.h"

#include "AnimatedIcon.h"
#include "RemoteConnectionRequest.h"
#include "Rovix2WirelessDongle.h"
#include "Rovix2WirelessDonglesManager.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"

#include <QQmlListProperty>
#include <QtQml>

namespace tovra {

void register_qml_types()
{
    qRegisterMetaType<RovixDeviceManagerClientEndpoint*>("RovixDeviceManagerClientEndpoint*");
    qRegisterMetaType<Rovix2WirelessDonglesManager*>("Rovix2WirelessDonglesManager*");
    qRegisterMetaType<QQmlListProperty<RovixNode>>("QQmlListProperty<RovixNode>");
    // The string is the error message QML reports when it tries to create a RovixNode.
    qmlRegisterUncreatableType<RovixNode>("org.tovra", 1, 0, "RovixNode", QStringLiteral("Enum"));
    qRegisterMetaType<Rovix2WirelessDongle>("Rovix2WirelessDongle");
    qRegisterMetaType<QList<Rovix2WirelessDongle>>("QList<tovra::Rovix2WirelessDongle>");
    qRegisterMetaType<RemoteConnectionRequest*>("RemoteConnectionRequest*");
    qmlRegisterType<AnimatedIcon>("org.tovra", 1, 0, "AnimatedIcon");
}

} // namespace tovra
