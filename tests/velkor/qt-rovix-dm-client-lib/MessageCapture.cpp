#include "MessageCapture.h"

#include <algorithm>

namespace {
MessageCapture* g_current = nullptr;
}

MessageCapture::MessageCapture()
{
    g_current = this;
    m_previous = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(m_previous);
    g_current = nullptr;
}

int MessageCapture::count(const QString& text) const
{
    return int(std::count_if(m_messages.cbegin(), m_messages.cend(),
                             [&text](const QString& m) { return m.contains(text); }));
}

void MessageCapture::handler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_current)
        g_current->m_messages.append(message);
}
