/*
 * Captures Qt log output in tests: the constructor makes itself the current capture through a
 * file-scope pointer and installs a static handler, keeping the handler it replaced, which the
 * destructor reinstalls. The handler appends each text and its category to two parallel lists, and
 * count and categoriesOf search these by substring.
 */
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

QStringList MessageCapture::categoriesOf(const QString& text) const
{
    QStringList categories;
    for (int i = 0; i < m_messages.size(); ++i) {
        // Index i matches across both lists because the handler always appends to both together.
        if (m_messages.at(i).contains(text) && !categories.contains(m_categories.at(i)))
            categories.append(m_categories.at(i));
    }
    return categories;
}

void MessageCapture::handler(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (g_current) {
        g_current->m_messages.append(message);
        g_current->m_categories.append(QString::fromLatin1(context.category));
    }
}
