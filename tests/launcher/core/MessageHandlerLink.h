#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// A handler of Qt's log that takes its place in a chain, in front of the
// handler that was there when the chain began (Qt Test's log, as a rule):
// every message goes through the links from the newest to the oldest, then
// to that handler. Links may end in any order; the others still get every
// message, and once the last has ended the handler found at the start is
// put back. Qt holds one handler only: a capture that put back "the handler
// it found" would cut off everything made after it, so the tests' captures
// and QML warning guard all go through here.
class MessageHandlerLink
{
public:
    // Passes the message on to the rest of the chain; at most once.
    using Next = std::function<void()>;
    // Called for every message, on the thread that wrote it. It may pass
    // the message on itself, to act after the rest of the chain has had it;
    // a message it has not passed on by its return goes on then, so no link
    // can keep the others from their messages. It must not start or end
    // links.
    using Handler = std::function<void(QtMsgType, const QMessageLogContext&, const QString&, const Next&)>;

    // Joins the chain at its front. Fails the program when another handler
    // has been put in front of the chain since it began: that one would
    // keep every message from the new link without a word.
    explicit MessageHandlerLink(Handler handler);
    ~MessageHandlerLink();
    MessageHandlerLink(const MessageHandlerLink&) = delete;
    MessageHandlerLink& operator=(const MessageHandlerLink&) = delete;

private:
    friend struct MessageHandlerChain;
    const Handler m_handler;
};
