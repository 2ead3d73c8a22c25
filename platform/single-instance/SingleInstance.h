#pragma once

#include <QObject>
#include <QString>
#include <chrono>

namespace tovra {

// Keeps a program to one running instance per user. A starting instance
// first offers a message to the running one; when nobody takes it, it
// listens itself and hears the messages of later instances.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // What a start came to (see claim).
    enum class Claim
    {
        // The running instance took the message: this one has nothing to do.
        HandedOver,
        // This instance holds the place now.
        Claimed,
        // Another instance holds the place but took no message in all the
        // time allowed (it is busy, or something keeps its socket).
        HolderSilent,
        // No place can be had here at all (no private folder, no socket).
        Unavailable,
    };
    // How often a start looks again while an instance that is ending still
    // holds the place.
    static constexpr std::chrono::milliseconds kClaimPollInterval{50};

    // Offers message to the running instance, each offer waiting at most
    // answerTimeoutMs for its acknowledgement, and otherwise takes the
    // place. An instance that is ending no longer answers but still holds
    // the place until it is gone: the start waits for it, and for one that
    // is starting at the same moment, as long as `patience` allows.
    // Blocks: meant for start-up, before the event loop runs.
    Claim claim(const QString& message, int answerTimeoutMs, std::chrono::milliseconds patience);

    // Hands message to the running instance. True once that instance has
    // acknowledged it, within timeoutMs; false when no instance runs or it
    // did not answer in time.
    virtual bool sendMessage(const QString& message, int timeoutMs) = 0;

    // Becomes the instance that later ones reach. False when another live
    // instance holds the place or listening failed.
    virtual bool listen() = 0;
    // After a failed listen(): whether another live instance held the place.
    virtual bool heldByAnother() const = 0;

    // The instance is ending: it takes no more messages (a later start then
    // waits for its place rather than being sent away), but keeps the place
    // until it is destroyed.
    virtual void stopAnswering() = 0;

signals:
    // A later instance sent this message (the running one usually raises
    // its window).
    void messageReceived(const QString& message);
};

} // namespace tovra
