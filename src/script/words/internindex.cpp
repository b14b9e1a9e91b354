/*
 * Fills the open-addressing array behind find(), doubling it before it gets more than half full so
 * that every probe ends at an empty slot.
 */
#include "script/words/internindex.h"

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

void InternIndex::place(uint32_t key, uint32_t index)
{
    size_t slot = home(key);
    while (m_slots[slot].index != Empty)
        slot = next(slot);
    m_slots[slot] = {key, index};
}

void InternIndex::insert(size_t hash, uint32_t index)
{
    // The first entry allocates 64 slots; the 33rd, as 2 * 33 exceeds 64, grows them to 128.
    if (2 * (m_count + 1) > m_slots.size()) {
        const std::vector<Slot> old =
            std::exchange(m_slots, std::vector<Slot>(std::max(FirstSize, 2 * m_slots.size())));
        for (const Slot& slot : old) {
            if (slot.index != Empty)
                place(slot.key, slot.index);
        }
    }
    place(folded(hash), index);
    ++m_count;
}
