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

// The name of a received entry; empty when it has none.
const QString& nameOf(const fb::NamedValue* entry, NameCache& names)
{
    const flatbuffers::String* bytes = entry->name();
    return names.text(bytes ? bytes->c_str() : nullptr, bytes ? bytes->size() : 0);
}

QVariant valueOf(const fb::NamedValue* entry, qfb::DecodeBudget& budget, const QString& name)
{
    const auto* bytes = entry->value();
    return bytes ? qfb::decode(bytes->data(), bytes->size(), budget, name)
                 : qfb::decode(nullptr, 0, budget, name);
}

// The last map read on this thread, kept while its names and values are
// small. A robot sends the same names in the same order again and again: a
// map copied from this one gets its whole tree of keys without a search or
// a rebalancing, and only the values are set anew.
constexpr int kMaxShapeEntries = 1024;
constexpr size_t kMaxShapeBytes = 64 * 1024;

template <typename Map> Map& lastMap()
{
    thread_local Map map;
    return map;
}

// Whether the entries name exactly the keys of the map, in its order, each
// once, none of them empty or absent.
template <typename Map> bool sameNames(const NamedValueVector& values, const Map& map, NameCache& names)
{
    if (values.size() != uint32_t(map.size()))
        return false;
    auto key = map.cbegin();
    for (const fb::NamedValue* entry : values) {
        // A held name is handed out as one shared text, so the same name
        // is the same data while the map holds it; an empty name is never
        // a key.
        if (!entry || key.key().constData() != nameOf(entry, names).constData())
            return false;
        ++key;
    }
    return true;
}

template <typename Map, typename Wrap>
Map readNamedValues(const NamedValueVector* values, qfb::DecodeBudget& budget, Wrap wrap)
{
    if (!values)
        return Map();
    NameCache& names = NameCache::forThisThread();
    Map& last = lastMap<Map>();
    const size_t spentBefore = budget.spent();
    if (!last.isEmpty() && sameNames(*values, last, names)) {
        Map map = last;
        auto it = map.begin(); // the copy of the tree
        for (const fb::NamedValue* entry : *values) {
            it.value() = wrap(valueOf(entry, budget, it.key()));
            ++it;
        }
        last = budget.spent() - spentBefore <= kMaxShapeBytes ? map : Map();
        return map;
    }
    Map map;
    size_t nameBytes = 0;
    for (const fb::NamedValue* entry : *values) {
        if (!entry)
            continue;
        const QString& name = nameOf(entry, names);
        if (name.isEmpty())
            continue;
        nameBytes += 2 * size_t(name.size());
        QVariant value = valueOf(entry, budget, name);
        // Senders sort by name, so the end is nearly always the right place;
        // a wrong hint only costs the usual search.
        map.insert(map.cend(), name, wrap(std::move(value)));
    }
    const bool keep =
        map.size() <= kMaxShapeEntries && nameBytes + budget.spent() - spentBefore <= kMaxShapeBytes;
    last = keep ? map : Map();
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
