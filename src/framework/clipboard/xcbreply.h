#pragma once

#include <cstdlib>
#include <memory>

// An answer of the X server, freed as xcb allocated it.
struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using XcbReply = std::unique_ptr<T, XcbFree>;
