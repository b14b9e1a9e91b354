#include "model/files/internalgenerator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int M = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

} // namespace

InternalGenerator::InternalGenerator(std::span<const uint32_t> key)
{
    static constexpr uint32_t kZeroKey[1] = {0};
    if (key.empty())
        key = kZeroKey;
    const size_t keyLength = key.size();

    init_genrand(19650218u);
    int i = 1;
    size_t j = 0;
    for (size_t k = std::max<size_t>(N, keyLength); k > 0; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + key[j] + uint32_t(j);
        ++i;
        ++j;
        if (i >= N) {
            mt[0] = mt[N - 1];
            i = 1;
        }
        if (j >= keyLength)
            j = 0;
    }
    // One step more than the reference: down to 0 inclusive.
    for (int k = N - 1; k >= 0; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - uint32_t(i);
        ++i;
        if (i >= N) {
            mt[0] = mt[N - 1];
            i = 1;
        }
    }
    mt[0] = 0x80000000u;
}

void InternalGenerator::init_genrand(uint32_t seed)
{
    mt[0] = seed;
    for (int i = 1; i < N; ++i)
        mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + uint32_t(i);
    mti = N;
}

void InternalGenerator::refill()
{
    for (int kk = 0; kk < N; ++kk) {
        const uint32_t y = (mt[kk] & kUpperMask) | (mt[(kk + 1) % N] & kLowerMask);
        mt[kk] = mt[(kk + M) % N] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    mti = 0;
}

uint32_t InternalGenerator::RandInt32()
{
    if (mti >= N)
        refill();
    uint32_t y = mt[mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

double InternalGenerator::RandReal3()
{
    return (double(RandInt32()) + 0.5) * (1.0 / 4294967296.0);
}

uint32_t InternalGenerator::RandUpTo(uint32_t n)
{
    return uint32_t(std::floor(RandReal3() * double(n)));
}
