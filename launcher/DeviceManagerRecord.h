#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>
#include <sys/types.h>

namespace tovra {

// Remembers which device manager this user's launcher runs, in a file of
// the user's private runtime folder, so that one left behind by a launcher
// that was killed (it cannot stop its device manager then) is known at the
// next start and replaced.
//
// A process is known by the computer's boot, its process id and its start
// time together, which no other process shares; it must also belong to the
// user. A device manager started by anyone or anything else is never in
// the record and is never touched. Only the launcher that holds the
// single-instance place uses the record.
class DeviceManagerRecord
{
public:
    // A device manager that does not end on SIGTERM within this time is
    // killed.
    static constexpr std::chrono::milliseconds kTerminateTimeout{3000};

    explicit DeviceManagerRecord(const QString& path);

    // Records the process that was just started.
    void remember(pid_t pid);
    // The recorded process has ended.
    void forget();
    // The recorded process, when it still runs as this user's: otherwise 0.
    pid_t leftBehind() const;
    // Ends the recorded process if it still runs (SIGTERM, then SIGKILL),
    // and forgets it. True when one was ended.
    bool endLeftBehind();

    QString path() const { return m_path; }

    // What tells a running process apart from every other one of this
    // boot.
    struct Identity
    {
        QByteArray boot;
        pid_t pid = 0;
        QByteArray startTime;
        bool operator==(const Identity& other) const
        {
            return boot == other.boot && pid == other.pid && startTime == other.startTime;
        }
    };

private:
    std::optional<Identity> recorded() const;

    QString m_path;
};

} // namespace tovra
