#pragma once

#include "rovix-device-manager_generated.h"

#include <QString>
#include <QUuid>

namespace tovra {

// A text that a program attached to a robot so that other programs can see
// what it runs, as the device manager last reported it.
struct Scratchpad
{
    QUuid id;
    QUuid nodeId;
    QString name;
    QString text;
    fb::ProgrammingLanguage language = fb::ProgrammingLanguage_Velkor;
    bool deleted = false;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::Scratchpad)
