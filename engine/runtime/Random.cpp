#include "engine/runtime/Random.h"

#include <algorithm>

namespace engine {

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach 0 and 1 exactly and are exact in a float.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(engine_() >> 8) / kSteps;
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

int Random::RangeInclusive(int a, int b) {
    if (b < a) std::swap(a, b);
    std::int64_t span = static_cast<std::int64_t>(b) - a + 1;
    if (span > 0xffffffffLL) return static_cast<int>(a + static_cast<std::int64_t>(engine_()));
    return static_cast<int>(a + static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span))));
}

int Random::Index(int count) {
    return count <= 0 ? 0 : static_cast<int>(Below(static_cast<std::uint32_t>(count)));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Reject the top sliver of the 32-bit range that a plain modulo would favour.
    std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;
    std::uint32_t draw;
    do {
        draw = engine_();
    } while (draw < limit);
    return draw % bound;
}

}  // namespace engine
