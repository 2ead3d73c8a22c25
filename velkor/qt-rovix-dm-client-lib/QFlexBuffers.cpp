#include "QFlexBuffers.h"

#include "ClientLogging.h"

#include <QVariantList>
#include <algorithm>
#include <cstring>
#include <memory>

namespace tovra::qfb {

namespace detail {

bool append(const QVariant& value, flexbuffers::Builder& builder)
{
    switch (int(value.type())) {
    case QMetaType::UnknownType:
        builder.Null();
        return true;
    case QMetaType::Bool:
        builder.Bool(value.toBool());
        return true;
    case QMetaType::Int:
        builder.Int(value.toInt());
        return true;
    case QMetaType::LongLong:
        // Through the 64-bit conversion: a 32-bit one would silently cut
        // large values.
        builder.Int(value.toLongLong());
        return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        builder.UInt(value.toULongLong());
        return true;
    case QMetaType::Double:
        builder.Double(value.toDouble());
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        const size_t start = builder.StartMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QByteArray key = it.key().toUtf8();
            builder.Key(key.constData(), size_t(key.size()));
            // A key needs a value, or the map cannot be finished.
            if (!append(it.value(), builder))
                builder.Null();
        }
        builder.EndMap(start);
        return true;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        const size_t start = builder.StartVector();
        for (const QVariant& element : list)
            append(element, builder);
        builder.EndVector(start, false, false);
        return true;
    }
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        builder.String(text.constData(), size_t(text.size()));
        return true;
    }
    default:
        qCWarning(lcDmClientConnection).noquote()
            << QStringLiteral("Cannot serialize %1 to flexbuffer").arg(QString::fromLatin1(value.typeName()));
        return false;
    }
}

void to_flexbuffer(const QVariant& value, flexbuffers::Builder& builder)
{
    append(value, builder);
}

} // namespace detail

void encodeInto(const QVariant& value, flexbuffers::Builder& builder)
{
    if (!detail::append(value, builder))
        builder.Null();
    builder.Finish();
}

std::vector<uint8_t> encode(const QVariant& value)
{
    flexbuffers::Builder builder;
    encodeInto(value, builder);
    return builder.GetBuffer();
}

namespace {

// Estimated memory of one decoded value: a QVariant in a list node, and for
// a string its UTF-16 text with its header.
constexpr size_t kValueCost = 48;
constexpr size_t kTextHeaderCost = 32;

// Converts one value of a verified buffer, paying for every piece before
// building it. Sets `refused` and gives up at the first piece the budget
// cannot pay for.
QVariant decodeWithin(const flexbuffers::Reference& value, DecodeBudget& budget, bool& refused)
{
    if (!budget.spend(kValueCost)) {
        refused = true;
        return QVariant();
    }
    const auto elements = [&](const flexbuffers::Vector& vector) {
        QVariantList list;
        const size_t size = vector.size();
        // One array for the whole list, but never more of it than the
        // budget could pay for.
        list.reserve(int(std::min(size, budget.left() / kValueCost)));
        for (size_t i = 0; i < size && !refused; ++i)
            list.append(decodeWithin(vector[i], budget, refused));
        return refused ? QVariant() : QVariant(list);
    };
    switch (value.GetType()) {
    case flexbuffers::FBT_STRING: {
        const flexbuffers::String text = value.AsString();
        if (!budget.spend(kTextHeaderCost + 2 * text.length())) {
            refused = true;
            return QVariant();
        }
        return QVariant(QString::fromUtf8(text.c_str(), int(text.length())));
    }
    case flexbuffers::FBT_MAP:
        return elements(value.AsMap().Values());
    case flexbuffers::FBT_VECTOR:
        return elements(value.AsVector());
    case flexbuffers::FBT_INT:
    case flexbuffers::FBT_UINT:
    case flexbuffers::FBT_INDIRECT_INT:
    case flexbuffers::FBT_INDIRECT_UINT:
        return QVariant(qlonglong(value.AsInt64()));
    case flexbuffers::FBT_FLOAT:
    case flexbuffers::FBT_INDIRECT_FLOAT:
        return QVariant(value.AsDouble());
    case flexbuffers::FBT_BOOL:
        return QVariant(value.AsBool());
    default:
        return QVariant();
    }
}

void decodeRoot(const flexbuffers::Reference& root, size_t size, DecodeBudget& budget, const QString& name,
                QVariant& value)
{
    bool refused = false;
    const size_t spentBefore = budget.spent();
    value = decodeWithin(root, budget, refused);
    if (refused)
        budget.refuse(spentBefore, name, size);
}

// Most values are one number: the root itself, held in the buffer's last
// bytes. Such a buffer passes the verifier exactly when its width byte is a
// width that fits before the type byte and the type is a scalar's, so it is
// checked and read here without the verifier's general walk. Its bytes are
// read from an aligned copy, as the general path does.
bool decodeScalarRoot(const uint8_t* data, size_t size, DecodeBudget& budget, const QString& name,
                      QVariant& value)
{
    if (!data || size < 3)
        return false;
    const uint8_t width = data[size - 1];
    const uint8_t packedType = data[size - 2];
    if ((width != 1 && width != 2 && width != 4 && width != 8) || size - 2 < width)
        return false;
    const auto type = flexbuffers::Type(packedType >> 2);
    if (!flexbuffers::IsInline(type))
        return false;
    alignas(uint64_t) uint8_t root[sizeof(uint64_t) + 2];
    std::memcpy(root, data + size - 2 - width, size_t(width) + 2);
    decodeRoot(flexbuffers::GetRoot(root, size_t(width) + 2), size, budget, name, value);
    return true;
}

} // namespace

QVariant decode(const uint8_t* data, size_t size, DecodeBudget& budget, const QString& name)
{
    QVariant value;
    if (decodeScalarRoot(data, size, budget, name, value))
        return value;
    // Scalars inside a buffer are aligned relative to its start; a start
    // that is not 8-aligned in memory would make wide reads misaligned.
    constexpr size_t kAlign = alignof(uint64_t);
    constexpr size_t kLocalSize = 256;
    alignas(kAlign) uint8_t local[kLocalSize];
    std::unique_ptr<uint64_t[]> heap;
    const uint8_t* bytes = data;
    if (size > 0 && reinterpret_cast<uintptr_t>(data) % kAlign != 0) {
        uint8_t* copy = local;
        if (size > kLocalSize) {
            heap.reset(new uint64_t[(size + kAlign - 1) / kAlign]);
            copy = reinterpret_cast<uint8_t*>(heap.get());
        }
        std::memcpy(copy, data, size);
        bytes = copy;
    }
    if (!bytes || !flexbuffers::VerifyBuffer(bytes, size)) {
        qCWarning(lcDmClientConnection) << "Invalid value of" << size << "bytes ignored";
        return QVariant();
    }
    decodeRoot(flexbuffers::GetRoot(bytes, size), size, budget, name, value);
    return value;
}

QVariant decode(const uint8_t* data, size_t size)
{
    DecodeBudget budget = DecodeBudget::forFrame(size);
    return decode(data, size, budget);
}

} // namespace tovra::qfb
