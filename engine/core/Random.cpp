/*
 * Draws numbers from one shared 64-bit Mersenne Twister, seeded from the system's random device
 * until Seed replaces that state.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Gen());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Gen());
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
