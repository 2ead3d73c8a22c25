// Arbitrary bytes as the stream a device manager sends: cut into frames the
// way the endpoint reads its socket, each accepted message dispatched by an
// endpoint that has requests of every kind pending.
#include "FrameReader.h"
#include "RovixDeviceManagerClientEndpoint.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTcpSocket>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QCoreApplication* application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = [] {
        qInstallMessageHandler(quiet);
        return new QCoreApplication(argc, argv);
    }();
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    QByteArray stream(reinterpret_cast<const char*>(data), int(size));
    QBuffer device(&stream);
    device.open(QIODevice::ReadOnly);

    tovra::RovixDeviceManagerClientEndpoint endpoint(new QTcpSocket, QStringLiteral("fuzz"));
    const QUuid node("{00112233-4455-6677-8899-aabbccddeeff}");
    endpoint.lock(node);
    endpoint.send_code(node, "x", tovra::fb::ProgrammingLanguage_Velkor,
                       tovra::fb::CompilationOptions_NoOption);
    endpoint.setNodeBreakPoints(node, {1});
    endpoint.fetchVelkorVMDescription(node);
    endpoint.pairRovix2Wireless(node, node, 1, 1);

    tovra::FrameReader reader(&device);
    for (;;) {
        tovra::fb_message_ptr msg;
        const auto status = reader.readNext(msg);
        if (status == tovra::FrameReader::Status::NeedMore || status == tovra::FrameReader::Status::Oversized)
            break;
        if (status == tovra::FrameReader::Status::Message)
            endpoint.handleIncommingMessage(msg);
    }
    return 0;
}
