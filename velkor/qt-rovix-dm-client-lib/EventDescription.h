#pragma once

#include <QMetaType>
#include <QString>

namespace tovra {

// One event of a group's events table: its name and payload size in words.
struct EventDescription
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int size MEMBER size CONSTANT)
public:
    QString name;
    int size = 0;

    bool operator==(const EventDescription& other) const { return name == other.name && size == other.size; }
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::EventDescription)
