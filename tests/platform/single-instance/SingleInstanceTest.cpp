// One instance per user: two real processes, a crashed instance, a stale
// socket file, a silent peer, hostile bytes, a flood of connections, a
// process out of descriptors, and the folder, socket and lock of another
// user.
#include "LocalSocketSingleInstance.h"
#include "SkipOrFailInCi.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <future>
#include <memory>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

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

sockaddr_un addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    return address;
}

// A socket file with nobody listening on it, as a killed process leaves.
bool makeDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

QByteArray frame(const QByteArray& message)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(message.size()), bytes.data());
    return bytes + message;
}

// A peer on a raw socket: connects, and may send bytes and read the answer.
class RawPeer
{
public:
    RawPeer() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~RawPeer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connectTo(const QString& path)
    {
        const sockaddr_un address = addressOf(path);
        return ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    bool send(const QByteArray& bytes)
    {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // True once the other end closed (or answered and closed).
    bool closedByOtherEnd() const
    {
        char byte;
        return ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0 ||
               (::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == ECONNRESET);
    }
    // The one-byte answer, or -1 when none came within timeoutMs.
    int answer(int timeoutMs) const
    {
        pollfd p{m_fd, POLLIN, 0};
        char byte = 0;
        if (::poll(&p, 1, timeoutMs) != 1 || ::recv(m_fd, &byte, 1, MSG_DONTWAIT) != 1)
            return -1;
        return byte;
    }

private:
    int m_fd;
};

// Takes every descriptor the process has left (below a lowered limit, so
// that there are few to take) until release() or its end.
class DescriptorHog
{
public:
    DescriptorHog()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        int highest = 0;
        for (const QString& entry :
             QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            highest = qMax(highest, entry.toInt());
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(qMin<quint64>(m_saved.rlim_cur, quint64(highest) + 32));
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_taken.push_back(fd);
        m_exhausted = errno == EMFILE;
    }
    ~DescriptorHog() { release(); }
    bool exhausted() const { return m_exhausted; }
    void release()
    {
        for (int fd : m_taken)
            ::close(fd);
        m_taken.clear();
        ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }

private:
    rlimit m_saved{};
    std::vector<int> m_taken;
    bool m_exhausted = false;
};

// Warnings written while it lives.
class WarningLog
{
public:
    WarningLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { s_lines << text; });
    }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    bool contains(const QString& text) const
    {
        return std::any_of(s_lines.begin(), s_lines.end(),
                           [&](const QString& l) { return l.contains(text); });
    }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// A program of another user that answers every message as a running
// instance would: it must never take a launcher's activation.
class Impostor
{
public:
    // False when the socket cannot be made or given to another user.
    bool start(const QString& path, uid_t owner)
    {
        m_thread.reset(QThread::create([this, path] {
            QLocalServer server;
            QLocalServer::removeServer(path);
            const bool listening = server.listen(path);
            m_listening.set_value(listening);
            while (listening && !m_stop) {
                if (!server.waitForNewConnection(50))
                    continue;
                QLocalSocket* peer = server.nextPendingConnection();
                ++m_reached;
                peer->waitForReadyRead(1000);
                peer->readAll();
                peer->putChar(LocalSocketSingleInstance::kAcknowledgement);
                peer->waitForBytesWritten(1000);
                delete peer;
            }
        }));
        m_thread->start();
        return m_listening.get_future().get() &&
               ::chown(QFile::encodeName(path).constData(), owner, gid_t(-1)) == 0;
    }
    ~Impostor()
    {
        m_stop = true;
        if (m_thread)
            m_thread->wait();
    }
    int reached() const { return m_reached; }

private:
    std::unique_ptr<QThread> m_thread;
    std::promise<bool> m_listening;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_reached{0};
};

// Another user of this computer, when the test may act for one.
uid_t otherUser()
{
    const passwd* nobody = ::getpwnam("nobody");
    return ::geteuid() == 0 && nobody ? nobody->pw_uid : uid_t(-1);
}

// A folder of that user: what another user's runtime folder looks like.
bool makeFolderOf(const QString& path, uid_t owner, mode_t mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0 &&
           ::chown(QFile::encodeName(path).constData(), owner, gid_t(-1)) == 0;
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
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qunsetenv("TMPDIR");
    }

    void secondProcessHandsOverActivationAndExits()
    {
        QProcess first;
        QCOMPARE(startProbe(first), QStringLiteral("primary"));

        QProcess second;
        second.setProgram(m_probe);
        // "Already launched" shows the first answered within the second's
        // wait; how long the whole start takes depends on the machine's load.
        second.start();
        QVERIFY(second.waitForFinished(30000));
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
        // Far within the time allowed: nobody waits for a dead socket.
        QVERIFY(!instance.sendMessage(QStringLiteral("ACTIVATE"), 60000));
        QVERIFY2(clock.elapsed() < 20000, "a dead socket must be recognised at once");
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

    // An instance that is ending takes no more messages: its socket goes
    // and a peer still waiting gets no answer, but it keeps its place until
    // it is gone; then a start waiting for the place takes it.
    void endingInstanceHandsItsPlaceOver()
    {
        auto ending = std::make_unique<LocalSocketSingleInstance>(kProbeName);
        QVERIFY(ending->listen());
        RawPeer waiting;
        QVERIFY(waiting.connectTo(path()));
        QVERIFY(waiting.send(frame("ACT")));
        QSignalSpy received(ending.get(), &tovra::SingleInstance::messageReceived);
        ending->stopAnswering();
        QVERIFY(!QFileInfo::exists(path()));
        QTRY_VERIFY(waiting.closedByOtherEnd());
        QCOMPARE(waiting.answer(0), -1);
        LocalSocketSingleInstance late(kProbeName);
        QVERIFY(!late.sendMessage(QStringLiteral("ACTIVATE"), 5000));
        QVERIFY(!late.listen());
        QVERIFY(late.heldByAnother());

        auto claimed = std::async(std::launch::async, [folder = m_runtime.path()] {
            LocalSocketSingleInstance next(kProbeName, folder);
            return next.claim(QStringLiteral("ACTIVATE"), 5000, std::chrono::minutes(1));
        });
        QTimer::singleShot(0, this, [&ending] { ending.reset(); });
        QVERIFY(QTest::qWaitFor(
            [&] { return claimed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60000));
        QCOMPARE(claimed.get(), tovra::SingleInstance::Claim::Claimed);
        QCOMPARE(received.count(), 0);
    }

    // A running instance that does not answer (its thread is busy) keeps
    // its place: a start gives up rather than taking it.
    void busyInstanceKeepsItsPlace()
    {
        LocalSocketSingleInstance busy(kProbeName);
        QVERIFY(busy.listen());
        // This thread waits, so nothing here answers.
        const auto claim =
            std::async(std::launch::async, [folder = m_runtime.path()] {
                LocalSocketSingleInstance next(kProbeName, folder);
                return next.claim(QStringLiteral("ACTIVATE"), 200, std::chrono::milliseconds(600));
            }).get();
        QCOMPARE(claim, tovra::SingleInstance::Claim::HolderSilent);
        QVERIFY(QFileInfo::exists(path()));
        auto sent = sendFromElsewhere(m_runtime.path(), QStringLiteral("ACTIVATE"));
        QVERIFY(waitFor(sent));
        QVERIFY(sent.get());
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
        // Ends near its time-out, not never; generous for a loaded machine.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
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

    void listenerSurvivesRunningOutOfDescriptors()
    {
        LocalSocketSingleInstance instance(kProbeName);
        QVERIFY(instance.listen());
        QSignalSpy received(&instance, &tovra::SingleInstance::messageReceived);
        WarningLog log;
        // Later instances whose connections come while the process has no
        // descriptor left to accept them with.
        std::vector<std::unique_ptr<RawPeer>> peers;
        for (int i = 0; i < 3; ++i)
            peers.push_back(std::make_unique<RawPeer>());
        {
            DescriptorHog hog;
            QVERIFY(hog.exhausted());
            for (auto& peer : peers) {
                QVERIFY(peer->connectTo(path()));
                QVERIFY(peer->send(frame("ACTIVATE")));
            }
            QTRY_VERIFY(log.contains(QStringLiteral("out of descriptors")) || !QFileInfo::exists(path()));
            QVERIFY2(QFileInfo::exists(path()), "the socket went with the descriptors");
            QCOMPARE(received.count(), 0);
        }
        // Once descriptors are free again, the waiting ones are served.
        QTRY_COMPARE(received.count(), 3);
        for (auto& peer : peers)
            QCOMPARE(peer->answer(5000), int(LocalSocketSingleInstance::kAcknowledgement));
        auto sent = sendFromElsewhere(m_runtime.path(), QStringLiteral("ACTIVATE"));
        QVERIFY(waitFor(sent));
        QVERIFY(sent.get());
    }

    void connectionsBeyondTheBoundAreClosedAtOnce()
    {
        LocalSocketSingleInstance instance(kProbeName);
        QVERIFY(instance.listen());
        QSignalSpy received(&instance, &tovra::SingleInstance::messageReceived);
        const int extra = 4;
        std::vector<std::unique_ptr<RawPeer>> flood;
        for (int i = 0; i < LocalSocketSingleInstance::kMaxPeers + extra; ++i) {
            flood.push_back(std::make_unique<RawPeer>());
            QVERIFY(flood.back()->connectTo(path()));
        }
        const auto closed = [&] {
            return int(
                std::count_if(flood.begin(), flood.end(), [](auto& p) { return p->closedByOtherEnd(); }));
        };
        // Closed while the first ones still wait for their message: were
        // they closed only when silent peers time out, all of them would
        // close together. Counted, not timed, so a slow machine cannot fail
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(closed() >= extra, 4 * LocalSocketSingleInstance::kPeerTimeoutMs);
        QCOMPARE(closed(), extra);
        // The first ones are served in turn.
        QVERIFY(!flood.front()->closedByOtherEnd());
        QVERIFY(flood.back()->closedByOtherEnd());

        // When the flood is over, the next instance gets through. One that
        // comes before the instance has seen the flood's peers go is still
        // beyond the bound and closed at once, so it is offered again.
        flood.clear();
        const auto getsThrough = [&] {
            auto sent = sendFromElsewhere(m_runtime.path(), QStringLiteral("ACTIVATE"));
            return waitFor(sent) && sent.get();
        };
        QVERIFY(QTest::qWaitFor(getsThrough, 30000));
        QTRY_VERIFY(!received.isEmpty());
    }

    // Folders, sockets and locks of another user, in the places a launcher
    // looks: none of them takes the activation, and the instance listens in
    // a private folder of its own.
    void anotherUsersPlacesAreNeverUsed_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("runtime folder of another user") << "foreign-runtime";
        QTest::newRow("runtime folder open to others") << "open-runtime";
        QTest::newRow("no runtime folder, temporary folders of another user") << "no-runtime";
        QTest::newRow("socket of another user in the private folder") << "foreign-socket";
    }

    void anotherUsersPlacesAreNeverUsed()
    {
        QFETCH(QString, setup);
        const uid_t other = otherUser();
        if (other == uid_t(-1))
            ROVIX_QSKIP_OR_FAIL_IN_CI("needs to act for another user (run as root)");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString temp = scratch.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temp));
        qputenv("TMPDIR", QFile::encodeName(temp));
        const QString foreignRuntime = scratch.filePath(QStringLiteral("run-other"));
        Impostor impostor;
        Impostor fallbackImpostor;
        if (setup == QLatin1String("foreign-runtime") || setup == QLatin1String("open-runtime")) {
            const bool open = setup == QLatin1String("open-runtime");
            QVERIFY(makeFolderOf(foreignRuntime, open ? ::geteuid() : other, open ? 0777 : 0700));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(foreignRuntime));
            QVERIFY(impostor.start(foreignRuntime + QLatin1Char('/') + kProbeName, other));
        } else if (setup == QLatin1String("no-runtime")) {
            qunsetenv("XDG_RUNTIME_DIR");
            // Qt's own fallback belongs to someone else; so does the first
            // folder name of ours; and a socket waits under the bare name.
            const QString user = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
            QVERIFY(makeFolderOf(temp + QStringLiteral("/runtime-") + user, other, 0700));
            const QString squatted = temp + QStringLiteral("/rovix-suite-%1").arg(::geteuid());
            QVERIFY(makeFolderOf(squatted, other, 0700));
            QVERIFY(impostor.start(squatted + QLatin1Char('/') + kProbeName, other));
            QVERIFY(fallbackImpostor.start(temp + QLatin1Char('/') + kProbeName, other));
        } else {
            QVERIFY(impostor.start(path(), other));
        }

        auto sent = sendFromElsewhere(QString(), QStringLiteral("ACTIVATE"), 2000);
        QVERIFY(waitFor(sent));
        QVERIFY2(!sent.get(), "another user's program took the activation");
        QCOMPARE(impostor.reached() + fallbackImpostor.reached(), 0);

        LocalSocketSingleInstance instance(kProbeName);
        QVERIFY(instance.listen());
        const QString folder = QFileInfo(instance.socketPath()).path();
        struct stat status
        {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &status), 0);
        QVERIFY(S_ISDIR(status.st_mode));
        QCOMPARE(status.st_uid, ::geteuid());
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
        QCOMPARE(::lstat(QFile::encodeName(instance.socketPath()).constData(), &status), 0);
        QCOMPARE(status.st_uid, ::geteuid());

        // A later instance of this user reaches it.
        QSignalSpy received(&instance, &tovra::SingleInstance::messageReceived);
        auto later = sendFromElsewhere(QString(), QStringLiteral("ACTIVATE"));
        QVERIFY(waitFor(later));
        QVERIFY(later.get());
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(impostor.reached() + fallbackImpostor.reached(), 0);
    }

    void lockOfAnotherUserIsNotHonoured()
    {
        const uid_t other = otherUser();
        if (other == uid_t(-1))
            ROVIX_QSKIP_OR_FAIL_IN_CI("needs to act for another user (run as root)");
        // Names a live process of this program: a lock of this user's own
        // would hold.
        QFile lock(path() + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(qint64(::getpid())) + '\n' +
                   QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "\n\n");
        lock.close();
        QCOMPARE(::chown(QFile::encodeName(lock.fileName()).constData(), other, gid_t(-1)), 0);

        LocalSocketSingleInstance instance(kProbeName);
        QVERIFY(instance.listen());
        struct stat status
        {};
        QCOMPARE(::lstat(QFile::encodeName(lock.fileName()).constData(), &status), 0);
        QCOMPARE(status.st_uid, ::geteuid());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)

#include "SingleInstanceTest.moc"
