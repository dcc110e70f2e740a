#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The world's one seeded generator. The conversions are our own, so the same seed gives the
// same numbers on every standard library.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform in [0, 1], both ends possible.
    float Value();
    // Uniform between a and b, both ends possible.
    float Range(float a, float b);
    // Uniform integer between a and b, both ends possible.
    int RangeInclusive(int a, int b);
    // Uniform index in 0 ... count - 1 (0 when count is not positive).
    int Index(int count);
    // +1 when a fresh Value() is above 0.5, else -1.
    int Sign() { return Value() > 0.5f ? 1 : -1; }

private:
    // Uniform in 0 ... bound - 1 without modulo bias.
    std::uint32_t Below(std::uint32_t bound);
    std::mt19937 engine_;
};

}  // namespace engine
