/*
 * Starts the simulator, collects its standard output until a first full line or its end, and reads
 * the port off that line.
 */
#include "SimulatorStart.h"

#include <QRegularExpression>
#include <QTest>

namespace rovix::test {

quint16 startSimulator(QProcess& simulator, const QString& program, const QStringList& arguments,
                       int timeoutMs)
{
    simulator.start(program, arguments);
    if (!simulator.waitForStarted(timeoutMs))
        return 0;
    QByteArray out;
    const bool answeredOrEnded = QTest::qWaitFor(
        [&] {
            out += simulator.readAllStandardOutput();
            return out.contains('\n') || simulator.state() == QProcess::NotRunning;
        },
        timeoutMs);
    if (!answeredOrEnded || !out.contains('\n'))
        return 0;
    const auto match = QRegularExpression(QStringLiteral(":(\\d+)\\s*$"))
                           .match(QString::fromUtf8(out.left(out.indexOf('\n'))));
    return match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
}

} // namespace rovix::test
