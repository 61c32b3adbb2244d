#pragma once
// The shared random generator of the engine (seeded by --seed). Results depend
// only on the seed and the sequence of calls, on every platform.

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    // Raw 64-bit draw.
    static std::uint64_t Next();
};

} // namespace Engine
