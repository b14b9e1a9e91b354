#pragma once

#include <cstdint>
#include <functional>

// The seek callback of a libavformat input or output.
class AvioSeek {
public:
    // From the current position and size: the size when asked for it; else
    // the position asked for once `moveTo` has gone there, or an error when
    // it may not.
    static int64_t answer(int64_t offset, int whence, int64_t position, int64_t size,
                          const std::function<bool(int64_t target)>& moveTo);
};
