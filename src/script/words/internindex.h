#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The hash index of an interning table: the content hash of every entry
// with its table index, in one open-addressing array (linear probing), so
// that a lookup reads few cache lines. The table compares the entries whose
// hash matches; entries are never removed.
class InternIndex
{
public:
    // Forgets every entry and keeps the storage.
    void clear();
    void insert(size_t hash, uint32_t index);
    bool empty() const { return m_count == 0; }

    // The lowest index of the given hash for which same(index) holds; -1
    // when there is none.
    template <typename Same>
    int64_t find(size_t hash, Same same) const
    {
        int64_t found = -1;
        if (m_count == 0)
            return found;
        const uint32_t key = folded(hash);
        for (size_t slot = home(key); m_slots[slot].index != Empty; slot = next(slot)) {
            const Slot& candidate = m_slots[slot];
            if (candidate.key == key && (found < 0 || candidate.index < found) && same(candidate.index))
                found = candidate.index;
        }
        return found;
    }

private:
    static constexpr uint32_t Empty = UINT32_MAX;
    // Eight bytes: twice the slots in a cache line. The table compares the
    // entries whose key matches, so a key shared by two hashes costs a compare.
    struct Slot {
        uint32_t key = 0;
        uint32_t index = Empty;
    };

    static uint32_t folded(size_t hash) { return uint32_t(hash ^ (hash >> 32)); }
    // Spreads every bit of the key over the low bits that pick the slot.
    size_t home(uint32_t key) const
    {
        uint64_t hash = key;
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 33;
        hash *= 0xC4CEB9FE1A85EC53ull;
        hash ^= hash >> 33;
        return hash & (m_slots.size() - 1);
    }
    size_t next(size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }
    void place(uint32_t key, uint32_t index);

    std::vector<Slot> m_slots; // a power of two in size, at most half full
    size_t m_count = 0;
};
