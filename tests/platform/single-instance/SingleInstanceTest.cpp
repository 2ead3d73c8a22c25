// One instance per user: two real processes, a crashed instance, a stale
// socket file, a silent peer, hostile bytes and the socket's permissions.
#include "LocalSocketSingleInstance.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using tovra::LocalSocketSingleInstance;

namespace {

const QString kProbeName = QStringLiteral("probe.sock");

// A second instance in another thread: the instance under test serves it
// from this thread's event loop while it waits.
std::future<bool> sendFromElsewhere(const QString& folder, const QString& message, int timeoutMs = 5000)
{
    return std::async(std::launch::async, [folder, message, timeoutMs] {
        LocalSocketSingleInstance sender(kProbeName, folder);
        return sender.sendMessage(message, timeoutMs);
    });
}

bool waitFor(std::future<bool>& result)
{
    return QTest::qWaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
}

// A socket file with nobody listening on it, as a killed process leaves.
bool makeDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;
    QString m_probe;

    // Starts the probe program; returns once it printed its first line.
    QString startProbe(QProcess& process)
    {
        process.setProgram(m_probe);
        process.start();
        if (!process.waitForStarted())
            return QString();
        if (!QTest::qWaitFor([&] { return process.canReadLine() || process.state() != QProcess::Running; },
                             10000))
            return QString();
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    QString path() const { return m_runtime.filePath(kProbeName); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // Children inherit it; the instance under test reads it as well.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_probe = QCoreApplication::applicationDirPath() + QStringLiteral("/single-instance-probe");
        QVERIFY(QFileInfo(m_probe).isExecutable());
    }

    void cleanup()
    {
        QFile::remove(path());
        QFile::remove(path() + QStringLiteral(".lock"));
    }

    void secondProcessHandsOverActivationAndExits()
    {
        QProcess first;
        QCOMPARE(startProbe(first), QStringLiteral("primary"));

        QProcess second;
        second.setProgram(m_probe);
        QElapsedTimer clock;
        clock.start();
        second.start();
        QVERIFY(second.waitForFinished(10000));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().contains("Already launched, exiting"));
        QVERIFY(second.readAllStandardOutput().isEmpty());

        QVERIFY(QTest::qWaitFor([&] { return first.canReadLine(); }, 10000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("ACTIVATE"));

        auto quit = sendFromElsewhere(m_runtime.path(), QStringLiteral("QUIT"));
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(quit.get());
        QCOMPARE(first.exitCode(), 0);
    }

    void crashedInstanceDoesNotBlockTheNext()
    {
        QProcess crashed;
        QCOMPARE(startProbe(crashed), QStringLiteral("primary"));
        crashed.kill();
        QVERIFY(crashed.waitForFinished(10000));
        QVERIFY(QFileInfo::exists(path()));

        QProcess next;
        QCOMPARE(startProbe(next), QStringLiteral("primary"));
        auto quit = sendFromElsewhere(m_runtime.path(), QStringLiteral("QUIT"));
        QVERIFY(next.waitForFinished(10000));
        QVERIFY(quit.get());
    }

    void staleSocketFileIsReplaced()
    {
        QVERIFY(makeDeadSocket(path()));
        LocalSocketSingleInstance instance(kProbeName);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!instance.sendMessage(QStringLiteral("ACTIVATE"), 5000));
        QVERIFY2(clock.elapsed() < 1000, "a dead socket must be recognised at once");
        QVERIFY(instance.listen());

        QSignalSpy received(&instance, &tovra::SingleInstance::messageReceived);
        auto sent = sendFromElsewhere(m_runtime.path(), QStringLiteral("ACTIVATE"));
        QVERIFY(waitFor(sent));
        QVERIFY(sent.get());
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("ACTIVATE"));
    }

    void socketIsForTheUserOnly()
    {
        LocalSocketSingleInstance instance(kProbeName);
        QVERIFY(instance.listen());
        QCOMPARE(instance.socketPath(), path());
        struct stat status
        {};
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        QCOMPARE(status.st_mode & (S_IRWXG | S_IRWXO), mode_t(0));
    }

    void liveInstanceKeepsItsPlace()
    {
        LocalSocketSingleInstance running(kProbeName);
        QVERIFY(running.listen());
        LocalSocketSingleInstance late(kProbeName);
        QVERIFY(!late.listen());

        QSignalSpy received(&running, &tovra::SingleInstance::messageReceived);
        auto sent = sendFromElsewhere(m_runtime.path(), QStringLiteral("ACTIVATE"));
        QVERIFY(waitFor(sent));
        QVERIFY(sent.get());
        QTRY_COMPARE(received.count(), 1);
    }

    void silentInstanceTimesOut()
    {
        // Accepts connections (the system does that for it) but never reads.
        QLocalServer silent;
        QVERIFY(silent.listen(path()));
        LocalSocketSingleInstance instance(kProbeName);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!instance.sendMessage(QStringLiteral("ACTIVATE"), 300));
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    void hostileBytesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray huge(4, '\0');
        qToBigEndian<quint32>(0xffffffffu, huge.data());
        QByteArray overLimit(4, '\0');
        qToBigEndian<quint32>(LocalSocketSingleInstance::kMaxMessageBytes + 1, overLimit.data());
        QTest::newRow("length 4 GiB") << huge;
        QTest::newRow("length over the limit") << overLimit;
    }

    void hostileBytesAreDropped()
    {
        QFETCH(QByteArray, bytes);
        LocalSocketSingleInstance instance(kProbeName);
        QVERIFY(instance.listen());
        QSignalSpy received(&instance, &tovra::SingleInstance::messageReceived);

        QLocalSocket hostile;
        hostile.connectToServer(path());
        QVERIFY(hostile.waitForConnected(5000));
        hostile.write(bytes);
        QVERIFY(hostile.waitForBytesWritten(5000));
        QTRY_COMPARE(hostile.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(received.count(), 0);

        // The instance still serves the next one.
        auto sent = sendFromElsewhere(m_runtime.path(), QStringLiteral("ACTIVATE"));
        QVERIFY(waitFor(sent));
        QVERIFY(sent.get());
        QTRY_COMPARE(received.count(), 1);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)

#include "SingleInstanceTest.moc"
