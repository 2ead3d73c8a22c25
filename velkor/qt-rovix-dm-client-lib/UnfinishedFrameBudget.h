#pragma once

#include "Frame.h"

#include <cstddef>
#include <vector>

namespace tovra {

// What the connections of one client may hold together of frames that have
// begun to arrive and are not whole yet. Connections to other computers
// share all of it but room for one frame of the largest size, which is kept
// for connections to this computer; that share is a cap, not a reservation:
// while peers elsewhere hold anything, a frame of this computer is never
// refused, and they give way to it before any connection of this computer
// does. Among connections of one kind, at the bound the one holding the
// most gives way, so what some peers hold cannot shut out a peer whose
// frames arrive whole.
class UnfinishedFrameBudget
{
public:
    // One connection's part of the budget.
    class Holder
    {
    public:
        // What it took and has not given back.
        virtual size_t heldBytes() const = 0;
        virtual bool isOnThisComputer() const = 0;
        // Gives back all it holds at once, before returning, and ends its
        // stream: the frames of all would otherwise go past `bound`.
        virtual void giveWay(size_t bound) = 0;

    protected:
        ~Holder() = default;
    };

    explicit UnfinishedFrameBudget(size_t limit = frame::kMaxUnfinishedBytes,
                                   size_t keptForThisComputer = frame::kUnfinishedBytesKeptForThisComputer);
    UnfinishedFrameBudget(const UnfinishedFrameBudget&) = delete;
    UnfinishedFrameBudget& operator=(const UnfinishedFrameBudget&) = delete;

    // Holders that may be asked to give way; one leaves before it goes.
    void enrol(Holder& holder);
    void leave(Holder& holder);

    // Takes `bytes` for `asker`. Where that would go past a bound, a holder
    // gives way, as often as needed: for an asker of this computer, the one
    // elsewhere holding the most while any there holds anything; otherwise
    // the one of the asker's kind holding the most, when it holds more than
    // the asker would. Failing that it is false, and nothing is taken.
    bool take(Holder& asker, size_t bytes);
    void give(const Holder& holder, size_t bytes);
    // What `holder` may take without anyone giving way.
    size_t room(const Holder& holder) const;

    size_t held() const { return m_held; }
    size_t heldElsewhere() const { return m_heldElsewhere; }
    // The most that connections of this kind may hold together.
    size_t bound(bool thisComputer) const;

private:
    // The holder other than `asker`, of other computers alone when
    // `elsewhereOnly`, that holds the most, or null.
    Holder* largestBut(const Holder& asker, bool elsewhereOnly) const;

    size_t m_limit;
    size_t m_keptForThisComputer;
    size_t m_held = 0;
    size_t m_heldElsewhere = 0;
    std::vector<Holder*> m_holders;
};

} // namespace tovra
