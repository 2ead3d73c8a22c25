#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the Qt log lines written while it exists (and still forwards
// nothing to the console, to keep expected warnings out of test output).
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList messages() const { return m_messages; }
    int count(const QString& text) const;
    // The logging categories of the lines that contain `text`, each once.
    QStringList categoriesOf(const QString& text) const;
    void clear()
    {
        m_messages.clear();
        m_categories.clear();
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QStringList m_messages;
    QStringList m_categories;
    QtMessageHandler m_previous;
};
