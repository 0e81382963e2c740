#pragma once
// The game's random source. Seedable so tests and tools are repeatable.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value();  // [0, 1]
};

}  // namespace engine
