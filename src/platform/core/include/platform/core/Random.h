// Uniform random numbers from one process-wide generator with a settable seed
// (--seed), so runs with the same seed play out the same.
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    static constexpr std::uint64_t kFirstSeed = 0x5eed5eedULL;  // the seed of a process that set none

    static void InitState(std::uint64_t seed);
    static float value();                     // [0, 1]
    static float Range(float min, float max); // [min, max]
    static int Range(int min, int maxExclusive);  // [min, maxExclusive), min when empty
};

}  // namespace eng
