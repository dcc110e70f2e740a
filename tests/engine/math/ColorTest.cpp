/*
 * Checks that colours blend channel by channel, alpha included, and that packed hex values unpack
 * with red in the highest byte.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "tests/engine/math/MathExpect.h"

using engine::Color;
using math_expect::Near;

namespace {

TEST(ColorTest, LerpClampsEveryChannelIncludingAlpha) {
    const Color from(1, 0, 0, 0);
    const Color to(0, 0.5f, 1, 1);
    EXPECT_TRUE(Near(engine::Lerp(from, to, -2.0f), from));
    EXPECT_TRUE(Near(engine::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0.5f, 0.5f)));
    EXPECT_TRUE(Near(engine::Lerp(from, to, 3.0f), to));
    // Each channel is from + 2 * (to - from): red 1 - 2 = -1, green 2 * 0.5 = 1, blue and alpha 2.
    EXPECT_TRUE(Near(engine::LerpUnclamped(from, to, 2.0f), Color(-1, 1, 2, 2)));
}

TEST(ColorTest, FromHexReadsRedGreenBlue) {
    EXPECT_TRUE(Near(engine::ColorFromHex(0xff8000), Color(1, 128 / 255.0f, 0, 1), 1e-6f));
    EXPECT_TRUE(Near(engine::ColorFromHex(0x00ffff, 0.25f), Color(0, 1, 1, 0.25f), 1e-6f));
    EXPECT_TRUE(Near(engine::ColorFromHex(0x000000), engine::colors::Black, 1e-6f));
}

}  // namespace
