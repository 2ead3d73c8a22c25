// Result values and their texts.
#include "Error.h"
#include "Requests.h"

#include <QMetaMethod>
#include <gtest/gtest.h>

using namespace tovra;

namespace {

// Codes 1 to 6 have texts. Code 0 gives an empty text, as do 7 and 0xffffffff, which the raw cast
// to Error::E turns into codes without a text.
TEST(ErrorText, EachCodeHasItsText)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {0, ""},
        {1, "Unknown error"},
        {2, "Unknown node"},
        {3, "Node busy"},
        {4, "Unsupported variable type"},
        {5, "Unable to save the wireless settings in the dongle"},
        {6, "Unable to save the wireless settings in the robot"},
        {7, ""},
        {0xffffffff, ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(Error(Error::E(code)).toString(), QString(text)) << code;
}

TEST(CompilationResultText, SuccessAndFailure)
{
    const CompilationResult ok = CompilationResult::successful(120, 3, 400, 50);
    EXPECT_TRUE(ok.success());
    EXPECT_EQ(ok.toString(), "Compilation ok - bytecode: 120, variables 3");
    EXPECT_EQ(ok.bytecode_total_size(), 400u);
    EXPECT_EQ(ok.variables_total_size(), 50u);
    EXPECT_TRUE(ok.error().message.isEmpty());
    EXPECT_EQ(ok.error().line, 0u);

    // The error is given as message, character, line and column: 17 is the character, 2 the line
    // and 5 the column. The failure holds exactly one error and reports a bytecode size of 0.
    const CompilationResult failed = CompilationResult::failure({"missing end", 17, 2, 5});
    EXPECT_FALSE(failed.success());
    EXPECT_EQ(failed.toString(), "Compilation error : missing end");
    EXPECT_EQ(failed.error().character, 17u);
    EXPECT_EQ(failed.error().line, 2u);
    EXPECT_EQ(failed.error().column, 5u);
    EXPECT_EQ(failed.errors().size(), 1);
    EXPECT_EQ(failed.bytecode_size(), 0u);
}

// A null event sits between two real ones. The result must drop it and keep the other two in
// order, giving an empty parameter list to an event that has none.
TEST(VelkorVMDescription, KeepsEventsAndFunctionsInOrder)
{
    fb::NodeVelkorVMDescriptionT message;
    message.bytecode_size = 1000;
    auto event = [](const char* name, const char* description) {
        auto e = std::make_unique<fb::LocalEventT>();
        e->name = name;
        e->description = description;
        return e;
    };
    message.events.push_back(event("button.center", "center button pressed"));
    message.events.push_back(nullptr);
    message.events.push_back(event("prox", "proximity updated"));
    auto function = std::make_unique<fb::NativeFunctionT>();
    function->name = "math.fill";
    function->description = "fill an array";
    for (auto [name, size] : {std::pair{"dest", 70000u}, std::pair{"value", 1u}}) {
        auto parameter = std::make_unique<fb::NativeFunctionParameterT>();
        parameter->name = name;
        parameter->size = size;
        function->parameters.push_back(std::move(parameter));
    }
    message.functions.push_back(std::move(function));

    const VelkorVMDescriptionRequestResult result(message);
    ASSERT_EQ(result.events().size(), 2);
    EXPECT_EQ(result.events()[0].name(), "button.center");
    EXPECT_EQ(result.events()[1].description(), "proximity updated");
    EXPECT_TRUE(result.events()[1].parameters().isEmpty());
    ASSERT_EQ(result.functions().size(), 1);
    EXPECT_EQ(result.functions()[0].name(), "math.fill");
    ASSERT_EQ(result.functions()[0].parameters().size(), 2);
    EXPECT_EQ(result.functions()[0].parameters()[0].name(), "dest");
    // Sizes are narrowed to 16 bits.
    EXPECT_EQ(result.functions()[0].parameters()[0].size(), uint16_t(70000u));
}

// The gadget's methods are found by signature through staticMetaObject; a non-negative index shows
// that networkId() is registered. invokeOnGadget takes a non-const pointer, hence the const_cast.
TEST(ResultGadgets, ReadableThroughTheMetaObject)
{
    const Rovix2WirelessDonglePairingResult pairing(0x1234, 15);
    ushort networkId = 0;
    const QMetaObject& meta = Rovix2WirelessDonglePairingResult::staticMetaObject;
    const int index = meta.indexOfMethod("networkId()");
    ASSERT_GE(index, 0);
    ASSERT_TRUE(meta.method(index).invokeOnGadget(const_cast<Rovix2WirelessDonglePairingResult*>(&pairing),
                                                  Q_RETURN_ARG(ushort, networkId)));
    EXPECT_EQ(networkId, 0x1234);

    // toString() reached through the meta-object must give the same text as a direct call.
    const Error error(Error::NodeBusy);
    QString text;
    const int toString = Error::staticMetaObject.indexOfMethod("toString()");
    ASSERT_TRUE(Error::staticMetaObject.method(toString).invokeOnGadget(const_cast<Error*>(&error),
                                                                        Q_RETURN_ARG(QString, text)));
    EXPECT_EQ(text, "Node busy");
}

} // namespace
