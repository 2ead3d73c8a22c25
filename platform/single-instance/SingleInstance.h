#pragma once

#include <QObject>
#include <QString>

namespace tovra {

// Keeps a program to one running instance per user. A starting instance
// first offers a message to the running one; when nobody takes it, it
// listens itself and hears the messages of later instances.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Hands message to the running instance. True once that instance has
    // acknowledged it, within timeoutMs; false when no instance runs or it
    // did not answer in time.
    virtual bool sendMessage(const QString& message, int timeoutMs) = 0;

    // Becomes the instance that later ones reach. False when another live
    // instance holds the place or listening failed.
    virtual bool listen() = 0;

signals:
    // A later instance sent this message (the running one usually raises
    // its window).
    void messageReceived(const QString& message);
};

} // namespace tovra
