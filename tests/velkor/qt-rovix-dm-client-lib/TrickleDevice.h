#pragma once

#include <QByteArray>
#include <QIODevice>

// A stream whose bytes arrive when the test appends them, and which hands
// out at most a given number of bytes per read, as a socket may.
class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(qint64 maxPerRead);

    void append(const QByteArray& bytes) { m_pending += bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_pending.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_maxPerRead;
    QByteArray m_pending;
};
