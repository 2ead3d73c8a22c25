#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <functional>

// Records, in the order they are emitted, the signals of the watched objects
// as "prefix.signal(args)"; arguments that QVariant can print are shown,
// others as "?". It sees an emission before any receiver runs, so a signal
// relayed from inside another one is listed after it. One log at a time.
class SignalLog
{
public:
    SignalLog();
    ~SignalLog();
    SignalLog(const SignalLog&) = delete;
    SignalLog& operator=(const SignalLog&) = delete;

    void watch(const QObject* object, const QString& prefix);
    // Every object of the class, also those made later, under the label the
    // function gives (none: not logged).
    void watchAll(const QMetaObject& type, std::function<QString(const QObject*)> label);
    // Shows arguments of a type that QVariant cannot print; "?" otherwise.
    void showArguments(int type, std::function<QString(const void*)> show);
    // Leaves out a signal of that name, whoever emits it.
    void ignore(const QByteArray& signalName) { m_ignored.insert(signalName); }
    QStringList entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    static void onSignal(QObject* sender, int signalIndex, void** args);

    QString labelOf(const QObject* sender) const;

    QHash<const QObject*, QString> m_watched;
    QVector<QPair<const QMetaObject*, std::function<QString(const QObject*)>>> m_classes;
    QHash<int, std::function<QString(const void*)>> m_shows;
    QSet<QByteArray> m_ignored;
    QStringList m_entries;
};
