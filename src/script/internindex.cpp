/*
 * Stores entry numbers in an open hash table that stays at most half full, so a probe soon meets
 * an empty slot.
 */
#include "script/internindex.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t FirstSize = 64;

} // namespace

void InternIndex::clear()
{
    std::fill(m_slots.begin(), m_slots.end(), Slot());
    m_count = 0;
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
    // With 64 slots the 33rd entry (66 > 64) doubles the table; the stored hashes spare rehashing
    // the entries.
    if (2 * (m_count + 1) > m_slots.size()) {
        const std::vector<Slot> old =
            std::exchange(m_slots, std::vector<Slot>(std::max(FirstSize, 2 * m_slots.size())));
        for (const Slot& slot : old) {
            if (slot.index != Empty)
                place(slot.hash, slot.index);
        }
    }
    place(hash, index);
    ++m_count;
}
