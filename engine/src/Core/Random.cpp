/*
 * Draws integers and floats from one shared 64-bit Mersenne Twister. Each draw advances the same
 * sequence, so a seed repeats its results only if the calls come in the same order.
 */
#include <Engine/Core/Random.h>

namespace Engine {
namespace {
struct RandomState {
    std::uint64_t seed = 0x5EED;
    std::mt19937_64 engine{0x5EED};
};
RandomState& State() {
    static RandomState s;
    return s;
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    State().seed = seed;
    State().engine.seed(seed);
}

std::uint64_t Random::CurrentSeed() {
    return State().seed;
}

std::uint64_t Random::Next() {
    return State().engine();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first, because the distance from INT_MIN to INT_MAX overflows an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw uniform and independent of the library's distributions.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // `limit` is a multiple of the span, so each remainder is equally likely. For a span of 6,
    // UINT64_MAX % 6 is 3 and the top four values are redrawn.
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits give every float step in [0, 1].
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace Engine
