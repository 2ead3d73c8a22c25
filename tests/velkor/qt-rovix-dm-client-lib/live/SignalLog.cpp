/*
 * Every signal emitted in the process is routed through Qt's signal-spy hook to one active log,
 * and the ones its rules select are turned into text lines. The constructor installs the hook and
 * the destructor removes it, with g_log holding the log in between. For each emission, onSignal
 * picks a label for the sender and maps the hook's signal-only index to a method. It skips
 * QObject's own signals and ignored names, formats the arguments, and appends the entry.
 */
#include "SignalLog.h"

#include <QVariant>

// Qt's hook for signal tracing, the one its test library uses.
struct QSignalSpyCallbackSet
{
    using BeginCallback = void (*)(QObject* caller, int signalOrMethodIndex, void** argv);
    using EndCallback = void (*)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbackSet);

namespace {

SignalLog* g_log = nullptr;
// Only the signal-begin callback is filled in later; the other three stay null.
QSignalSpyCallbackSet g_callbacks{nullptr, nullptr, nullptr, nullptr};

// The hook counts signals only, across the whole class chain.
QMetaMethod signalAt(const QMetaObject* meta, int signalIndex)
{
    // The hook's index counts signals only, across the whole inherited method list. So index 2 is
    // the third Signal found, and an index past the last signal gives an invalid method.
    int seen = 0;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        if (seen++ == signalIndex)
            return method;
    }
    return QMetaMethod();
}

} // namespace

SignalLog::SignalLog()
{
    // Registering replaces any hook set, so a second log would silently take over the first one's
    // hook.
    Q_ASSERT(!g_log);
    g_log = this;
    g_callbacks.signal_begin_callback = &SignalLog::onSignal;
    qt_register_signal_spy_callbacks(&g_callbacks);
}

SignalLog::~SignalLog()
{
    // The hook is removed before g_log is cleared.
    qt_register_signal_spy_callbacks(nullptr);
    g_log = nullptr;
}

void SignalLog::watch(const QObject* object, const QString& prefix)
{
    m_watched.insert(object, prefix);
}

void SignalLog::watchAll(const QMetaObject& type, std::function<QString(const QObject*)> label)
{
    m_classes.append({&type, std::move(label)});
}

void SignalLog::showArguments(int type, std::function<QString(const void*)> show)
{
    m_shows.insert(type, std::move(show));
}

QString SignalLog::labelOf(const QObject* sender) const
{
    // An explicit watch wins over the class rules. Those rules are tried in the order they were
    // added, and an empty label means the signal is not logged.
    if (m_watched.contains(sender))
        return m_watched.value(sender);
    for (const auto& [type, label] : m_classes) {
        if (sender->metaObject()->inherits(type))
            return label(sender);
    }
    return QString();
}

void SignalLog::onSignal(QObject* sender, int signalIndex, void** args)
{
    // Signals emitted while no log exists are dropped.
    if (!g_log)
        return;
    const QString label = g_log->labelOf(sender);
    if (label.isEmpty())
        return;
    const QMetaMethod signal = signalAt(sender->metaObject(), signalIndex);
    // An invalid method has index -1 and is skipped too, as are QObject's own signals.
    if (signal.methodIndex() < QObject::staticMetaObject.methodCount() ||
        g_log->m_ignored.contains(signal.name()))
        return;
    QStringList shown;
    for (int p = 0; p < signal.parameterCount(); ++p) {
        const int type = signal.parameterType(p);
        // args[0] is the return-value slot, so parameter p is at args[p + 1].
        const QVariant value(type, args[p + 1]);
        if (g_log->m_shows.contains(type))
            shown << g_log->m_shows.value(type)(args[p + 1]);
        else
            shown << (value.canConvert<QString>() ? value.toString() : QStringLiteral("?"));
    }
    // For example, this gives "robot.vmExecutionPaused(12)".
    g_log->m_entries
        << QStringLiteral("%1.%2(%3)").arg(label, QString::fromLatin1(signal.name()), shown.join(','));
}
