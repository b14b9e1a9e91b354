#include "editor/card/clickarearect.h"

#include <algorithm>

namespace {
constexpr int64_t FieldMax = 65535;

// One axis: the span [start, start + size) cut to the field range, then at
// least 1 long and still inside the range.
void clipAxis(int32_t& start, int32_t& size)
{
    const int64_t from = std::clamp<int64_t>(start, 0, FieldMax);
    const int64_t to = std::clamp<int64_t>(int64_t(start) + size, 0, FieldMax);
    const int64_t length = std::max<int64_t>(to - from, 1);
    start = int32_t(std::min(from, FieldMax - length));
    size = int32_t(length);
}
}

ClickAreaRect ClickAreaRect::stored() const
{
    ClickAreaRect result = *this;
    clipAxis(result.left, result.width);
    clipAxis(result.top, result.height);
    return result;
}
