#pragma once

#include <array>
#include <cstdint>
#include <span>

// The pseudo-random generator of the sprite picture scrambler: MT19937,
// seeded from a key array. Its second seeding pass runs one step more than
// the reference init_by_array, so its numbers differ from the reference's
// for the same key; readers of scrambled pictures must seed the same way.
class InternalGenerator
{
public:
    // An empty key counts as the key {0}.
    explicit InternalGenerator(std::span<const uint32_t> key);

    // The largest whole number not above RandReal3() * n: 0 to n - 1, and 0
    // for n of 0 or 1.
    uint32_t RandUpTo(uint32_t n);
    uint32_t RandInt32();
    // (RandInt32() + 0.5) / 2^32, strictly between 0 and 1.
    double RandReal3();

private:
    static constexpr int N = 624;

    void init_genrand(uint32_t seed);
    void refill();

    std::array<uint32_t, N> mt{};
    int mti = N;
};
