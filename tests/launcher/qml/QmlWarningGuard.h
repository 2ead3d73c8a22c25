#pragma once

#include "MessageHandlerLink.h"

#include <QObject>
#include <QString>
#include <memory>

class QQmlEngine;

// Fails the running QML test when the QML engine prints a warning or a
// script error (a TypeError, a binding loop, an unknown property, a script
// error of a function called from C++...): such a mistake can leave a
// screen half made while every check on its objects still passes. One
// guard per test program, shared by all its test files.
class QmlWarningGuard : public QObject
{
    Q_OBJECT
public:
    ~QmlWarningGuard() override;

    // To be called from the test program's qmlEngineAvailable, before any
    // log capture begins: puts the guard in front of Qt Test's own log,
    // starting that log first (Qt Test would start it only with the first
    // test case, and put itself in front of the guard), and shows it to the
    // engine's QML as "qmlWarnings". The guard stays in front of Qt Test's
    // log until it is destroyed, whatever captures begin and end meanwhile.
    void watch(QQmlEngine* engine);

    // For a test that provokes a script error on purpose: the next message
    // matching the regular expression is required (as by ignoreWarning)
    // and does not fail the test.
    Q_INVOKABLE void expect(const QString& pattern);

private:
    std::unique_ptr<MessageHandlerLink> m_link;
};
