// Answers from the device manager and the requests they end.
#include "EndpointFixture.h"
#include "MessageCapture.h"

using namespace tovra;
namespace peer = tovra::test::peer;

namespace {

const QUuid kNode("{11111111-2222-4333-8444-555555555555}");

// The peer answers nothing on its own here, so each test decides which reply each request gets and
// when.
class EndpointReplies : public EndpointFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the peer is listening before its replies are set.
        EndpointFixture::SetUp();
        // Answers are sent by each test itself.
        for (int type = fb::AnyMessage_MIN; type <= fb::AnyMessage_MAX; ++type)
            peer.setReply(fb::AnyMessage(type), test::PeerReply::none());
        // Every message the endpoint hands on is recorded by tag, so tests can tell answers the
        // endpoint consumed from messages it passed on.
        connectEndpoint();
        QObject::connect(endpoint.get(), &Endpoint::onMessage,
                         [this](const fb_message_ptr& msg) { handedOn.append(msg.type()); });
    }

    // Sends one message and waits up to 1 s for a visible effect, either a change in the pending
    // count or a new handed-on message; returns false if neither happens.
    bool answer(const QByteArray& payload)
    {
        const size_t before = endpoint->pendingRequestCount();
        const int handed = handedOn.size();
        peer.sendMessage(payload);
        return waitUntil(
            [&] { return endpoint->pendingRequestCount() != before || handedOn.size() != handed; }, 1000);
    }

    QVector<fb::AnyMessage> handedOn;
};

TEST_F(EndpointReplies, EachResultKindCompletesItsRequest)
{
    const CompilationRequest compiled =
        endpoint->send_code(kNode, "x", fb::ProgrammingLanguage_Velkor, fb::CompilationOptions_NoOption);
    // 120 and 3 show up in toString as bytecode and variables; 400 and 50 come back as the totals.
    answer(peer::payload(peer::compilationSuccess(compiled.id(), 120, 3, 400, 50)));
    ASSERT_TRUE(compiled.success());
    EXPECT_EQ(compiled.result().toString(), "Compilation ok - bytecode: 120, variables 3");
    EXPECT_EQ(compiled.result().bytecode_total_size(), 400u);
    EXPECT_EQ(compiled.result().variables_total_size(), 50u);

    const CompilationRequest failed =
        endpoint->send_code(kNode, "x", fb::ProgrammingLanguage_Velkor, fb::CompilationOptions_NoOption);
    answer(peer::payload(peer::compilationFailure(failed.id(), "syntax error", 17, 2, 5)));
    ASSERT_TRUE(failed.success());
    EXPECT_FALSE(failed.result().success());
    EXPECT_EQ(failed.result().error().message, "syntax error");
    EXPECT_EQ(failed.result().error().character, 17u);
    EXPECT_EQ(failed.result().error().line, 2u);
    EXPECT_EQ(failed.result().error().column, 5u);

    const BreakpointsRequest breakpoints = endpoint->setNodeBreakPoints(kNode, {1, 9});
    // The result holds what the peer reports, {9}, not the {1, 9} that was requested.
    answer(peer::payload(peer::breakpointsResponse(breakpoints.id(), {9})));
    EXPECT_EQ(breakpoints.result().breakpoints(), QVector<uint>{9});

    const VelkorVMDescriptionRequest description = endpoint->fetchVelkorVMDescription(kNode);
    peer::VMDescription machine;
    machine.events = {{"button.center", "pressed"}};
    // The parameter dest has size 4, which is read back below.
    machine.functions = {{"math.fill", "fill", {{"dest", 4}, {"value", 1}}}};
    answer(peer::payload(peer::vmDescription(description.id(), kNode, machine)));
    ASSERT_TRUE(description.success());
    EXPECT_EQ(description.result().events().value(0).name(), "button.center");
    EXPECT_EQ(description.result().functions().value(0).parameters().value(0).size(), 4);

    const Rovix2WirelessDonglePairingRequest pairing =
        endpoint->pairRovix2Wireless(QUuid::createUuid(), kNode, 0, 0);
    answer(peer::payload(peer::pairingResponse(pairing.id(), 0x2a2a, 7)));
    EXPECT_EQ(pairing.result().networkId(), 0x2a2a);
    EXPECT_EQ(pairing.result().channel(), 7);

    const Request simple = endpoint->lock(kNode);
    answer(peer::payload(peer::requestCompleted(simple.id())));
    EXPECT_TRUE(simple.success());

    EXPECT_EQ(endpoint->pendingRequestCount(), 0u);
    // Answers to filed requests are consumed and never handed on to onMessage.
    EXPECT_TRUE(handedOn.isEmpty());
}

// A handle of any result type, kept alive by the test.
struct Sent
{
    // Each closure holds its own copy of the typed handle, so the request stays alive and can be
    // queried without knowing its concrete type.
    template <typename R>
    explicit Sent(const R& request)
        : id(request.id()), finished([request] { return request.isFinished(); }),
          canceled([request] { return request.isCanceled(); }),
          success([request] { return request.success(); }), error([request] { return request.error(); })
    {}
    uint32_t id;
    std::function<bool()> finished;
    std::function<bool()> canceled;
    std::function<bool()> success;
    std::function<Error()> error;
};

TEST_F(EndpointReplies, AnErrorEndsARequestOfAnyKind)
{
    // One request of each kind, paired with an error code that error() must return unchanged.
    const std::pair<Sent, uint32_t> cases[] = {
        {Sent(endpoint->lock(kNode)), Error::NodeBusy},
        {Sent(endpoint->send_code(kNode, "x", fb::ProgrammingLanguage_Velkor,
                                  fb::CompilationOptions_NoOption)),
         Error::UnknownNode},
        {Sent(endpoint->setNodeBreakPoints(kNode, {})), 7},
        {Sent(endpoint->pairRovix2Wireless(kNode, kNode, 1, 1)), Error::DongleSettingsNotSaved},
        {Sent(endpoint->fetchVelkorVMDescription(kNode)), Error::UnknownError},
    };
    for (const auto& [sent, code] : cases) {
        answer(peer::payload(peer::error(sent.id, fb::ErrorType(code))));
        // An error finishes the request, which is then neither successful nor canceled.
        EXPECT_TRUE(sent.finished()) << code;
        EXPECT_FALSE(sent.success());
        EXPECT_FALSE(sent.canceled());
        EXPECT_EQ(uint32_t(sent.error().error()), code);
    }
    EXPECT_EQ(endpoint->pendingRequestCount(), 0u);
}

TEST_F(EndpointReplies, AnAnswerOfAnotherKindEndsTheRequestCanceled)
{
    // Each request leaves the table with the answer; without an end of its
    // own it would never finish.
    const std::pair<Sent, QByteArray (*)(uint32_t)> cases[] = {
        {Sent(endpoint->send_code(kNode, "x", fb::ProgrammingLanguage_Velkor,
                                  fb::CompilationOptions_NoOption)),
         [](uint32_t id) { return peer::payload(peer::requestCompleted(id)); }},
        {Sent(endpoint->pairRovix2Wireless(kNode, kNode, 1, 1)),
         [](uint32_t id) { return peer::payload(peer::requestCompleted(id)); }},
        {Sent(endpoint->send_kesh(kNode, "<network/>")),
         [](uint32_t id) { return peer::payload(peer::compilationSuccess(id, 1, 1, 1, 1)); }},
        {Sent(endpoint->lock(kNode)),
         [](uint32_t id) { return peer::payload(peer::breakpointsResponse(id, {1})); }},
        {Sent(endpoint->save_code(kNode, "x", fb::ProgrammingLanguage_Velkor,
                                  fb::CompilationOptions_LoadOnTarget)),
         [](uint32_t id) { return peer::payload(peer::saveBytecode(id, kNode, "0102")); }},
    };
    // An answer that does not match the request's kind, e.g. a breakpoints response to a lock,
    // ends it canceled rather than leaving it pending.
    for (const auto& [sent, reply] : cases) {
        answer(reply(sent.id));
        EXPECT_TRUE(sent.canceled()) << sent.id;
        EXPECT_FALSE(sent.success());
    }
    EXPECT_EQ(endpoint->pendingRequestCount(), 0u);
}

// Answers naming an id one past the pending request's are dropped: they neither end that request
// nor reach onMessage.
TEST_F(EndpointReplies, AnswersNamingNoPendingRequestAreIgnored)
{
    const Request pending = endpoint->lock(kNode);
    const uint32_t other = pending.id() + 1;
    for (const QByteArray& reply :
         {peer::payload(peer::requestCompleted(other)), peer::payload(peer::error(other, fb::ErrorType(2))),
          peer::payload(peer::compilationSuccess(other, 1, 1, 1, 1)),
          peer::payload(peer::saveBytecode(other, kNode, ""))})
        peer.sendMessage(reply);
    // The ping marks the end: once it has been handed on, every earlier message has been
    // processed.
    peer.sendMessage(peer::ping());
    ASSERT_TRUE(waitUntil([&] { return handedOn.contains(fb::AnyMessage_Ping); }));
    EXPECT_FALSE(pending.isFinished());
    EXPECT_EQ(endpoint->pendingRequestCount(), 1u);
    EXPECT_EQ(handedOn, QVector<fb::AnyMessage>{fb::AnyMessage_Ping});
}

// A handled kind arriving without its table is dropped: the pending lock is untouched and only the
// ping passes.
TEST_F(EndpointReplies, HandledKindsWithoutTableAreIgnored)
{
    const Request pending = endpoint->lock(kNode);
    for (auto type :
         {fb::AnyMessage_RequestCompleted, fb::AnyMessage_Error, fb::AnyMessage_ConnectionHandshake,
          fb::AnyMessage_CompilationResultFailure, fb::AnyMessage_SaveBytecode})
        peer.sendMessage(peer::withoutTable(type));
    peer.sendMessage(peer::ping());
    ASSERT_TRUE(waitUntil([&] { return handedOn.contains(fb::AnyMessage_Ping); }));
    EXPECT_FALSE(pending.isFinished());
    EXPECT_EQ(handedOn, QVector<fb::AnyMessage>{fb::AnyMessage_Ping});
}

// Kinds the endpoint does not handle reach onMessage in arrival order even without a table, and
// for these two the log names the kind.
TEST_F(EndpointReplies, UnhandledKindsAreHandedOnWithTheirNameLogged)
{
    MessageCapture log;
    const QVector<fb::AnyMessage> unhandled = {fb::AnyMessage_NONE, fb::AnyMessage_RequestListOfNodes,
                                               fb::AnyMessage_LockNode, fb::AnyMessage_Ping,
                                               fb::AnyMessage_EnableRovix2PairingMode};
    for (auto type : unhandled)
        peer.sendMessage(peer::withoutTable(type));
    ASSERT_TRUE(waitUntil([&] { return handedOn.size() == unhandled.size(); }));
    EXPECT_EQ(handedOn, unhandled);
    // Exactly one log line for each of these two names.
    EXPECT_EQ(log.count("RovixDeviceManagerClientEndpoint::handleIncommingMessage RequestListOfNodes"), 1);
    EXPECT_EQ(log.count("RovixDeviceManagerClientEndpoint::handleIncommingMessage EnableRovix2PairingMode"),
              1);
}

} // namespace
