// The wrappers live as long as the application object; a later application
// object in the same process gets a fresh set instead of deleted ones.
#include "QmlRequest.h"
#include "Requests.h"
#include "VariantWrapperBase.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg)
        ++warnings;
}

} // namespace

TEST(WrapperRegistry, followsEachApplicationObject)
{
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    for (int round = 0; round < 2; ++round) {
        int argc = 1;
        char name[] = "wrapper-registry-test";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        tovra::Request request = tovra::Request::create();
        request.data()->setResult(tovra::SimpleRequestResult());
        tovra::qml::VariantWrapperBase* wrapper = tovra::qml::getWrapper(QVariant::fromValue(request));
        ASSERT_NE(wrapper, nullptr) << "round " << round;
        EXPECT_TRUE(wrapper->success(QVariant::fromValue(request))) << "round " << round;
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);
}
