// Who gives way when a connection asks for room past the bounds of frames
// not yet whole, between connections of this computer and of others.
#include "UnfinishedFrameBudget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tovra;

namespace {

// kLimit bounds all held bytes, and kKept is room reserved for this computer. That leaves kShare,
// 80, as the most that connections elsewhere may hold together.
constexpr size_t kLimit = 100;
constexpr size_t kKept = 20;
constexpr size_t kShare = kLimit - kKept;

// A connection's part that gives all of it back when asked to give way.
class Part final : public UnfinishedFrameBudget::Holder
{
public:
    // The part is enrolled on construction and leaves on destruction, so the budget knows it only
    // while it lives.
    Part(UnfinishedFrameBudget& budget, bool thisComputer) : m_budget(budget), m_thisComputer(thisComputer)
    {
        m_budget.enrol(*this);
    }
    ~Part() { m_budget.leave(*this); }

    // Bytes are counted as held only when the budget grants them.
    bool take(size_t bytes)
    {
        if (!m_budget.take(*this, bytes))
            return false;
        m_held += bytes;
        return true;
    }
    size_t heldBytes() const override { return m_held; }
    bool isOnThisComputer() const override { return m_thisComputer; }
    // The bound it was told of when it gave way; 0 while it has not.
    size_t gaveWayAt() const { return m_gaveWayAt; }

private:
    // The part records the bound it was told of, returns everything it holds to the budget, and
    // drops its own count to zero.
    void giveWay(size_t bound) override
    {
        m_gaveWayAt = bound;
        m_budget.give(*this, m_held);
        m_held = 0;
    }

    UnfinishedFrameBudget& m_budget;
    bool m_thisComputer;
    size_t m_held = 0;
    size_t m_gaveWayAt = 0;
};

struct Holding
{
    bool thisComputer;
    size_t held;
};

// One case: the parts that take bytes first, the asker with its starting hold, the request,
// whether it is served, and the bound each holder is told.
struct Asking
{
    const char* name;
    std::vector<Holding> holders; // take their parts first, in order
    Holding asker;                // with what it holds before it asks
    size_t asked;
    bool served;
    // For each holder, the bound it was told of when it gave way, or 0.
    std::vector<size_t> gaveWayAt;
};

constexpr bool kHere = true;
constexpr bool kElsewhere = false;

// Trace: in the second case, two parts elsewhere hold 50 and 30, which is kShare. A further 10
// elsewhere would make 90, so the 50 gives way at kShare and the asker holds 10. In the sixth
// case, the total is 100 and 40 is asked: the 25 and then the 20 elsewhere give way, freeing 45,
// and the 15 is kept.
const Asking kAskings[] = {
    {"this_computer_within_its_kept_room", {{kElsewhere, kShare}}, {kHere, 0}, kKept, true, {0}},
    {"elsewhere_past_their_share_the_largest_of_theirs",
     {{kElsewhere, 50}, {kElsewhere, 30}},
     {kElsewhere, 0},
     10,
     true,
     {kShare, 0}},
    {"elsewhere_refused_when_it_would_hold_the_most",
     {{kElsewhere, 40}, {kElsewhere, 40}},
     {kElsewhere, 0},
     45,
     false,
     {0, 0}},
    {"this_computer_past_the_whole_bound_before_a_larger_one_here",
     {{kHere, 50}, {kElsewhere, 40}},
     {kHere, 0},
     20,
     true,
     {0, kLimit}},
    {"this_computer_served_when_it_would_hold_the_most",
     {{kElsewhere, 40}, {kHere, 30}},
     {kHere, 0},
     40,
     true,
     {kLimit, 0}},
    {"this_computer_as_many_elsewhere_as_needed_largest_first",
     {{kElsewhere, 20}, {kElsewhere, 25}, {kElsewhere, 15}, {kHere, 30}},
     {kHere, 10},
     40,
     true,
     {kLimit, kLimit, 0, 0}},
    {"this_computer_then_the_largest_here_once_elsewhere_hold_nothing",
     {{kElsewhere, 10}, {kHere, 60}},
     {kHere, 20},
     30,
     true,
     {kLimit, kLimit}},
    {"this_computer_the_largest_here_beside_an_empty_one_elsewhere",
     {{kElsewhere, 0}, {kHere, 70}, {kHere, 20}},
     {kHere, 0},
     20,
     true,
     {0, kLimit, 0}},
    // A hostile client of this computer is still bounded.
    {"this_computer_refused_when_it_would_hold_the_most_here",
     {{kHere, 50}, {kHere, 40}},
     {kHere, 0},
     60,
     false,
     {0, 0}},
    {"elsewhere_past_the_whole_bound_within_their_share_none_here",
     {{kHere, 50}, {kHere, 40}, {kElsewhere, 5}},
     {kElsewhere, 0},
     20,
     false,
     {0, 0, 0}},
    {"elsewhere_past_the_whole_bound_one_of_theirs_holding_more",
     {{kHere, 50}, {kHere, 30}, {kElsewhere, 15}},
     {kElsewhere, 0},
     10,
     true,
     {0, 0, kLimit}},
};

class FrameBudgetAsking : public ::testing::TestWithParam<Asking>
{};

// Holders take their bytes in order before the asker. The test checks whether the ask is served,
// which holders gave way and at what bound, that the budget's totals match the parts, that both
// bounds hold, and that a refusal leaves the total unchanged.
TEST_P(FrameBudgetAsking, TheRightHoldersGiveWay)
{
    const Asking& c = GetParam();
    UnfinishedFrameBudget budget(kLimit, kKept);
    std::vector<std::unique_ptr<Part>> holders;
    for (const Holding& h : c.holders) {
        holders.push_back(std::make_unique<Part>(budget, h.thisComputer));
        ASSERT_TRUE(holders.back()->take(h.held)) << holders.size() - 1;
    }
    Part asker(budget, c.asker.thisComputer);
    ASSERT_TRUE(asker.take(c.asker.held));
    const size_t heldBefore = budget.held();

    EXPECT_EQ(asker.take(c.asked), c.served);
    std::vector<size_t> gaveWayAt;
    // The totals are rebuilt from the parts themselves, so the budget's own bookkeeping is checked
    // against them.
    size_t held = asker.heldBytes();
    size_t heldElsewhere = c.asker.thisComputer ? 0 : asker.heldBytes();
    for (const auto& holder : holders) {
        gaveWayAt.push_back(holder->gaveWayAt());
        held += holder->heldBytes();
        heldElsewhere += holder->isOnThisComputer() ? 0 : holder->heldBytes();
    }
    EXPECT_EQ(gaveWayAt, c.gaveWayAt);
    EXPECT_EQ(asker.gaveWayAt(), 0u);
    EXPECT_EQ(budget.held(), held);
    EXPECT_EQ(budget.heldElsewhere(), heldElsewhere);
    EXPECT_LE(budget.held(), kLimit);
    EXPECT_LE(budget.heldElsewhere(), kShare);
    if (!c.served) {
        EXPECT_EQ(budget.held(), heldBefore);
    }
}

// Each case is named after its name field in gtest output.
INSTANTIATE_TEST_SUITE_P(Cases, FrameBudgetAsking, ::testing::ValuesIn(kAskings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
