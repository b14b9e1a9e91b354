#include "script/internindex.h"

#include <algorithm>

namespace {

constexpr size_t FirstSize = 64;

// Spreads every bit of the hash over the low bits that pick the slot.
size_t spread(size_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return hash;
}

} // namespace

void InternIndex::clear()
{
    std::fill(m_slots.begin(), m_slots.end(), Slot());
    m_count = 0;
}

size_t InternIndex::home(size_t hash) const
{
    return spread(hash) & (m_slots.size() - 1);
}

void InternIndex::place(size_t hash, uint32_t index)
{
    size_t slot = home(hash);
    while (m_slots[slot].index != Empty)
        slot = next(slot);
    m_slots[slot] = {hash, index};
}

void InternIndex::insert(size_t hash, uint32_t index)
{
    if (2 * (m_count + 1) > m_slots.size()) {
        std::vector<Slot> old(std::max(FirstSize, 2 * m_slots.size()));
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.index != Empty)
                place(slot.hash, slot.index);
        }
    }
    place(hash, index);
    ++m_count;
}
