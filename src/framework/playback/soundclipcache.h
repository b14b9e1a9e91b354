#pragma once

#include "framework/playback/soundclip.h"

#include <cstdint>
#include <memory>
#include <vector>

// Short sounds kept decoded whole, and the starts of long ones, so that
// playing one again starts at once, within a total size: the clips used least recently go first. Each clip is
// kept for its owner, the player that decoded it. Used on the program's thread.
class SoundClipCache {
public:
    explicit SoundClipCache(int64_t budgetBytes) : budget_(budgetBytes) {}

    // The process's cache.
    static SoundClipCache& shared();

    // The owner's clip, now the most recently used; null when not kept.
    std::shared_ptr<const SoundClip> find(const void* owner);
    void put(const void* owner, std::shared_ptr<const SoundClip> clip);
    void remove(const void* owner);
    int64_t bytes() const { return bytes_; }

private:
    struct Entry {
        const void* owner;
        std::shared_ptr<const SoundClip> clip;
        uint64_t used;
    };
    static int64_t sizeOf(const SoundClip& clip) { return int64_t(clip.samples.size() * sizeof(int16_t)); }

    int64_t budget_;
    int64_t bytes_ = 0;
    uint64_t uses_ = 0;
    std::vector<Entry> entries_;
};
