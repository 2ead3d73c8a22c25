#include "MessageHandlerLink.h"

#include <QRecursiveMutex>
#include <algorithm>
#include <vector>

// The links in the order they began; Qt's handler slot holds dispatch()
// while there is one.
struct MessageHandlerChain
{
    // Held while a message goes through the chain, so that a link cannot
    // end while another thread is in its handler; recursive for a handler
    // that writes to the log itself.
    static QRecursiveMutex mutex;
    static std::vector<const MessageHandlerLink*> links;
    static QtMessageHandler found;
    static bool installed;

    static void dispatch(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        const QMutexLocker lock(&mutex);
        deliver(links.size(), type, context, text);
    }

    // Hands the message to the first `count` links, the newest first, then
    // to the handler found at the start.
    static void deliver(std::size_t count, QtMsgType type, const QMessageLogContext& context,
                        const QString& text)
    {
        if (count == 0) {
            found(type, context, text);
            return;
        }
        bool passed = false;
        const MessageHandlerLink::Next next = [&] {
            if (!passed) {
                passed = true;
                deliver(count - 1, type, context, text);
            }
        };
        links[count - 1]->m_handler(type, context, text, next);
        next();
    }
};

QRecursiveMutex MessageHandlerChain::mutex;
std::vector<const MessageHandlerLink*> MessageHandlerChain::links;
QtMessageHandler MessageHandlerChain::found = nullptr;
bool MessageHandlerChain::installed = false;

MessageHandlerLink::MessageHandlerLink(Handler handler) : m_handler(std::move(handler))
{
    const QMutexLocker lock(&MessageHandlerChain::mutex);
    const QtMessageHandler current = qInstallMessageHandler(MessageHandlerChain::dispatch);
    if (!MessageHandlerChain::installed) {
        // Qt gives its default handler for none.
        MessageHandlerChain::found = current;
        MessageHandlerChain::installed = true;
    } else if (current != MessageHandlerChain::dispatch) {
        // Qt's default handler, which writes to the standard error stream:
        // the handler in front may well keep this message too.
        qInstallMessageHandler(nullptr);
        qFatal("A message handler was installed in front of the log captures and the QML warning guard "
               "without passing messages on: they would see nothing from now on");
    }
    MessageHandlerChain::links.push_back(this);
}

MessageHandlerLink::~MessageHandlerLink()
{
    const QMutexLocker lock(&MessageHandlerChain::mutex);
    auto& links = MessageHandlerChain::links;
    links.erase(std::find(links.begin(), links.end(), this));
    if (!links.empty())
        return;
    const QtMessageHandler current = qInstallMessageHandler(MessageHandlerChain::found);
    if (current == MessageHandlerChain::dispatch) {
        MessageHandlerChain::installed = false;
    } else {
        // Another handler holds the slot by now (at the end of its log Qt
        // Test puts back the one it found before its own): it stays. The
        // chain stays begun, so that a link made from now on is refused
        // rather than left in a chain that gets nothing.
        qInstallMessageHandler(current);
    }
}
