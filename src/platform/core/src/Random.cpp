/*
 * Draws random floats and ints from one shared 64-bit Mersenne Twister, so each draw advances the
 * same sequence and InitState restarts it for every caller. A reversed range returns min without
 * drawing.
 */
#include "platform/core/Random.h"

#include <random>

namespace eng {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen(Random::kFirstSeed);
    return gen;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

float Random::Range(float min, float max) {
    if (max < min) return min;
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

}  // namespace eng
