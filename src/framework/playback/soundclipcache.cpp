/*
 * Keeps decoded clips by owner within a byte budget. A growing counter stamps each find and put,
 * and put drops the entries with the lowest stamps until the total fits.
 */
#include "framework/playback/soundclipcache.h"

#include <algorithm>

namespace {
// About three minutes of sound in all.
constexpr int64_t sharedBudget = 32 * 1024 * 1024;
}

SoundClipCache& SoundClipCache::shared()
{
    static SoundClipCache cache(sharedBudget);
    return cache;
}

std::shared_ptr<const SoundClip> SoundClipCache::find(const void* owner)
{
    for (Entry& entry : entries_) {
        if (entry.owner == owner) {
            entry.used = ++uses_;
            return entry.clip;
        }
    }
    return nullptr;
}

void SoundClipCache::put(const void* owner, std::shared_ptr<const SoundClip> clip)
{
    // An owner has one clip at most, so the old one's bytes leave the total first.
    remove(owner);
    bytes_ += sizeOf(*clip);
    entries_.push_back({owner, std::move(clip), ++uses_});
    // The newest entry has the highest stamp and is never dropped here, so a clip larger than the
    // whole budget stays, alone.
    while (bytes_ > budget_ && entries_.size() > 1) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
        bytes_ -= sizeOf(*oldest->clip);
        entries_.erase(oldest);
    }
}

void SoundClipCache::remove(const void* owner)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; });
    if (found == entries_.end())
        return;
    bytes_ -= sizeOf(*found->clip);
    entries_.erase(found);
}
