#pragma once

#include <cstdint>
#include <ctime>

// Keeps this thread's processor busy for `microseconds` of its own time.
inline void workFor(int64_t microseconds)
{
    const auto used = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return int64_t(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
    };
    const int64_t until = used() + microseconds;
    while (used() < until) {
    }
}
