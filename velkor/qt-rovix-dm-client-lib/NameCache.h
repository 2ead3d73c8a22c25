#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tovra {

// Texts of the names of received values. A robot sends the same names in
// every message, and decoding each into a new QString costs an allocation
// and a conversion per value; the cache keeps one text per name and hands
// out shared copies. It stays bounded whatever a peer sends: a fixed number
// of slots, a fixed longest name, a few probes per look-up. A name that does
// not fit is decoded as before, and a new name may push out an old one.
// Not shared between threads: use the one of the calling thread.
class NameCache
{
public:
    static constexpr size_t kSlotBits = 9;
    static constexpr size_t kSlots = size_t(1) << kSlotBits;
    static constexpr size_t kMaxProbes = 16;
    static constexpr size_t kMaxNameBytes = 48;

    static NameCache& forThisThread();

    // The text of the UTF-8 bytes, exactly as QString::fromUtf8 gives it.
    // The reference holds until the next call; copy it to keep it.
    const QString& text(const char* utf8, size_t size);
    // The names held now, at most kSlots.
    size_t size() const { return m_size; }

    // Where a name goes; names with equal hashes are told apart by bytes.
    static uint32_t hash(const char* utf8, size_t size);

private:
    // One cache line: what a look-up reads first, then the name's bytes.
    struct alignas(64) Slot
    {
        uint32_t hash = 0;
        uint16_t size = 0; // 0: free; an empty name is never held
        // The slot asked for after this one last time: messages repeat
        // their names in the same order, so it is tried before hashing.
        uint16_t next = 0;
        QString text;
        char bytes[kMaxNameBytes];
    };
    static_assert(sizeof(Slot) == 64, "one slot per cache line");

    const QString& hand(uint16_t index);

    // Allocated at the first name, so that a thread that never reads
    // values pays nothing.
    std::unique_ptr<Slot[]> m_slots;
    size_t m_size = 0;
    uint16_t m_last = 0;
    // A name that is not held.
    QString m_passing;
};

} // namespace tovra
