#pragma once
// The seeded random service. Every random draw of the game goes through it, so a seed replays a
// run exactly. One per World: world.service<Random>(); tests and the headless runner call setSeed.
//
// The generator is std::mt19937, whose output the C++ standard fixes bit for bit; the mapping to
// ranges is done here (the standard distributions differ between libraries), so the same seed
// gives the same draws on every platform.
#include <cstdint>
#include <random>
#include <span>

#include "platform/scene/world.h"

namespace wex {

class Random : public Service {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489;  // until someone calls setSeed

    explicit Random(std::uint32_t seed = kDefaultSeed) : engine_(seed), seed_(seed) {}
    explicit Random(World&) : Random(kDefaultSeed) {}

    // Restarts the sequence.
    void setSeed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    // Uniform integer in [a, b); a when b <= a.
    int Range(int a, int b);
    // Uniform float between a and b, both ends included (a when they are equal; b < a works too).
    float Range(float a, float b);
    // Uniform float in [0, 1], both ends included.
    float Value01();

    // Index drawn with chance proportional to its weight. Negative weights count as 0.
    // Returns -1 when the weights are empty or add up to 0.
    int weightedIndex(std::span<const int> weights);
    int weightedIndex(std::span<const float> weights);

    // The raw 32-bit output, for callers that map it themselves.
    std::uint32_t nextU32() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::uint32_t below(std::uint64_t n);  // uniform in [0, n), 0 < n <= 2^32
    double unit();                         // uniform in [0, 1), 53 bits

    std::mt19937 engine_;
    std::uint32_t seed_;
};

}  // namespace wex
