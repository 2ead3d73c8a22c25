#pragma once

#include <QMetaType>
#include <QString>

namespace tovra {

// The result of a command whose answer carries nothing but its success.
class SimpleRequestResult
{
    Q_GADGET
public:
    Q_INVOKABLE QString toString() const { return QString(); }
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::SimpleRequestResult)
