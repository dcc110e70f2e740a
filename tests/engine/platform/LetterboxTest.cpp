/*
 * Checks the rectangle that a picture of fixed shape gets inside a window: as large as fits,
 * centred, in whole pixels. One table covers ordinary windows as well as windows without area and
 * unusable shapes.
 */
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(LetterboxTest, KeepsTheShapeCentredInAnyWindow) {
    constexpr float kPortrait = 540.0f / 960.0f;
    struct Case {
        const char* what;
        int width, height;
        float aspect;
        engine::PixelRect expected;
    };
    // On the landscape monitor the height limits: 1080 * 0.5625 = 607.5 rounds to 608, and (1920 -
    // 608) / 2 = 656 is left at the side. In the sliver the width limits: 1 / 0.5625 = 1.78 rounds
    // to 2, and (5000 - 2) / 2 = 2499.
    const std::vector<Case> cases = {
        {"the window it opened with", 540, 960, kPortrait, {0, 0, 540, 960}},
        {"twice as large", 1080, 1920, kPortrait, {0, 0, 1080, 1920}},
        {"a landscape monitor", 1920, 1080, kPortrait, {656, 0, 608, 1080}},
        {"dragged wider", 800, 960, kPortrait, {130, 0, 540, 960}},
        {"dragged taller", 540, 1200, kPortrait, {0, 120, 540, 960}},
        {"odd sizes round to whole pixels", 541, 961, kPortrait, {0, 0, 541, 961}},
        {"a landscape game", 1000, 1000, 2.0f, {0, 250, 1000, 500}},
        {"no area", 0, 0, kPortrait, {0, 0, 1, 1}},
        {"a sliver", 1, 5000, kPortrait, {0, 2499, 1, 2}},
        {"no shape fills the area", 300, 200, 0.0f, {0, 0, 300, 200}},
        {"a shape that is no number",
         300,
         200,
         std::numeric_limits<float>::quiet_NaN(),
         {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        const engine::PixelRect got = engine::Letterbox(c.width, c.height, c.aspect);
        EXPECT_EQ(got, c.expected)
            << c.what << ": " << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
}

}  // namespace
