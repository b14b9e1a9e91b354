#pragma once

#include <cstdint>

// A click area's rectangle as the tools compute it.
struct ClickAreaRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    // The rectangle as a click area may hold it: cut to the unsigned 16-bit
    // range of the stored fields, at least 1 pixel wide and high.
    ClickAreaRect stored() const;
};
