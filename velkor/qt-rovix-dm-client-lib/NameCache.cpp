#include "NameCache.h"

#include <cstring>

namespace tovra {

static_assert((NameCache::kSlots & (NameCache::kSlots - 1)) == 0, "slots are indexed by a mask");

namespace {

template <typename Word> uint64_t load(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// One multiplication per word; the slot is taken from the top bits, which
// every bit of every word reaches.
inline uint32_t hashOf(const char* utf8, size_t size)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t h = (uint64_t(size) + 1) * kMultiplier;
    if (size >= 8) {
        const char* last = utf8 + size - 8;
        for (const char* p = utf8; p < last; p += 8)
            h = (h ^ load<uint64_t>(p)) * kMultiplier;
        h = (h ^ load<uint64_t>(last)) * kMultiplier;
    } else if (size >= 4) {
        h = (h ^ (load<uint32_t>(utf8) << 32 | load<uint32_t>(utf8 + size - 4))) * kMultiplier;
    } else if (size > 0) {
        h = (h ^ (uint64_t(uint8_t(utf8[0])) << 16 | uint64_t(uint8_t(utf8[size / 2])) << 8 |
                  uint8_t(utf8[size - 1]))) *
            kMultiplier;
    }
    return uint32_t(h >> 32);
}

// Equal bytes, for 1 to kMaxNameBytes of them, by the same words.
inline bool sameBytes(const char* a, const char* b, size_t size)
{
    if (size >= 8) {
        const size_t last = size - 8;
        for (size_t i = 0; i < last; i += 8) {
            if (load<uint64_t>(a + i) != load<uint64_t>(b + i))
                return false;
        }
        return load<uint64_t>(a + last) == load<uint64_t>(b + last);
    }
    if (size >= 4)
        return load<uint32_t>(a) == load<uint32_t>(b) &&
               load<uint32_t>(a + size - 4) == load<uint32_t>(b + size - 4);
    return std::memcmp(a, b, size) == 0;
}

} // namespace

NameCache& NameCache::forThisThread()
{
    thread_local NameCache cache;
    return cache;
}

uint32_t NameCache::hash(const char* utf8, size_t size)
{
    return hashOf(utf8, size);
}

const QString& NameCache::text(const char* utf8, size_t size)
{
    if (size == 0 || size > kMaxNameBytes) {
        m_passing = QString::fromUtf8(utf8, int(size));
        return m_passing;
    }
    if (!m_slots)
        m_slots.reset(new Slot[kSlots]);
    const uint16_t guess = m_slots[m_last].next;
    if (m_slots[guess].size == size && sameBytes(m_slots[guess].bytes, utf8, size))
        return hand(guess);
    const uint32_t h = hashOf(utf8, size);
    const size_t home = h >> (32 - kSlotBits);
    // Slots are never emptied, so a held name sits before the first free
    // slot of its probe run.
    size_t target = home;
    for (size_t probe = 0; probe < kMaxProbes; ++probe) {
        const size_t index = (home + probe) & (kSlots - 1);
        Slot& slot = m_slots[index];
        if (slot.size == 0) {
            target = index;
            ++m_size;
            break;
        }
        if (slot.hash == h && slot.size == size && sameBytes(slot.bytes, utf8, size))
            return hand(uint16_t(index));
    }
    // A full probe run gives its first slot to the new name.
    Slot& slot = m_slots[target];
    slot.hash = h;
    slot.size = uint16_t(size);
    std::memcpy(slot.bytes, utf8, size);
    slot.text = QString::fromUtf8(utf8, int(size));
    return hand(uint16_t(target));
}

const QString& NameCache::hand(uint16_t index)
{
    m_slots[m_last].next = index;
    m_last = index;
    return m_slots[index].text;
}

} // namespace tovra
