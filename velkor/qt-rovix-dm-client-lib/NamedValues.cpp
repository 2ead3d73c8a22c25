#include "NamedValues.h"

#include "NameCache.h"
#include "Protocol.h"
#include "QFlexBuffers.h"

namespace tovra {

namespace {

template <typename Map, typename ValueOf>
flatbuffers::Offset<NamedValueVector> serializeNamedValues(flatbuffers::FlatBufferBuilder& builder,
                                                           const Map& map, ValueOf valueOf)
{
    flexbuffers::Builder flex;
    std::vector<flatbuffers::Offset<fb::NamedValue>> entries;
    entries.reserve(size_t(map.size()));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        qfb::encodeInto(valueOf(it.value()), flex);
        const auto value = builder.CreateVector(flex.GetBuffer());
        const auto name = createString(builder, it.key());
        entries.push_back(fb::CreateNamedValue(builder, name, value));
        flex.Clear();
    }
    return builder.CreateVectorOfSortedTables(&entries);
}

template <typename Map, typename Wrap>
Map readNamedValues(const NamedValueVector* values, qfb::DecodeBudget& budget, Wrap wrap)
{
    Map map;
    if (!values)
        return map;
    NameCache& names = NameCache::forThisThread();
    for (const fb::NamedValue* entry : *values) {
        if (!entry)
            continue;
        const flatbuffers::String* nameBytes = entry->name();
        const QString& name =
            names.text(nameBytes ? nameBytes->c_str() : nullptr, nameBytes ? nameBytes->size() : 0);
        if (name.isEmpty())
            continue;
        const auto* bytes = entry->value();
        QVariant value = bytes ? qfb::decode(bytes->data(), bytes->size(), budget, name)
                               : qfb::decode(nullptr, 0, budget, name);
        // Senders sort by name, so the end is nearly always the right place;
        // a wrong hint only costs the usual search.
        map.insert(map.cend(), name, wrap(std::move(value)));
    }
    return map;
}

} // namespace

namespace detail {

flatbuffers::Offset<NamedValueVector> serialize_variables(flatbuffers::FlatBufferBuilder& builder,
                                                          const VariableMap& variables)
{
    return serializeNamedValues(builder, variables, [](const RovixVariable& v) { return v.value(); });
}

flatbuffers::Offset<NamedValueVector> serialize_events(flatbuffers::FlatBufferBuilder& builder,
                                                       const EventMap& events)
{
    return serializeNamedValues(builder, events, [](const QVariant& v) { return v; });
}

} // namespace detail

VariableMap readVariables(const NamedValueVector* values, qfb::DecodeBudget& budget)
{
    return readNamedValues<VariableMap>(values, budget, [](const QVariant& v) { return RovixVariable(v); });
}

EventMap readEvents(const NamedValueVector* values, qfb::DecodeBudget& budget)
{
    return readNamedValues<EventMap>(values, budget, [](QVariant&& v) { return std::move(v); });
}

VariableMap readVariables(const NamedValueVector* values)
{
    qfb::DecodeBudget budget(qfb::DecodeBudget::kCeilingBytes);
    return readVariables(values, budget);
}

EventMap readEvents(const NamedValueVector* values)
{
    qfb::DecodeBudget budget(qfb::DecodeBudget::kCeilingBytes);
    return readEvents(values, budget);
}

namespace {

// With TZ unset the C library checks the system's zone file again before
// every local-time conversion (Qt asks it to re-read the zone each time):
// several file-status calls per received message. Naming that same file in
// TZ, once per process, makes the library read it once; every local time is
// the one it was. Qt and child processes read ":/etc/localtime" as the
// system's zone too.
void readZoneOnce()
{
    static const bool pinned = [] {
        if (qEnvironmentVariableIsSet("TZ"))
            return false;
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
        return true;
    }();
    Q_UNUSED(pinned);
}

} // namespace

QDateTime messageTimestamp(uint64_t msecsSinceEpoch)
{
    readZoneOnce();
    if (msecsSinceEpoch == 0)
        return QDateTime::currentDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(msecsSinceEpoch));
}

} // namespace tovra
