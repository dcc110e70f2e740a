/*
 * Checks how a canvas converts between screen pixels, viewport fractions and its own units, and
 * how anchored elements follow its size. Tests set the screen size, then read the mappings or the
 * placed rectangles. Elements already laid out are checked after a frame has run, since that is
 * when a resize reaches them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/engine/ui/UiTest.h"

using engine::Vector2;
using math_expect::Near;

namespace {

using CanvasTest = ui_test::UiTest;

TEST_F(CanvasTest, OneUniformScaleFitsTheReferenceAndGivesTheRestToTheLongSide) {
    struct Case {
        int width, height;
        float scale;
        Vector2 size;
    };
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},
        {1080, 1920, 1.0f, {1080, 1920}},
        {1080, 2340, 1.0f, {1080, 2340}},               // a taller phone: more height
        {1920, 1080, 0.5625f, {1920 / 0.5625f, 1920}},  // a wide window: more width
    };
    engine::Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        world().screen().SetSize(c.width, c.height);
        // The scale is the smaller of width / 1080 and height / 1920: for 1920 x 1080 that is
        // min(1.78, 0.5625), and 1080 / 0.5625 gives 1920 units of height. No frame runs between
        // SetSize and these reads.
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
        EXPECT_TRUE(Near(canvas.size(), c.size, 1e-2f));
        // The canvas covers the screen exactly, corner to corner.
        const engine::Rect area = canvas.rectTransform().rect();
        EXPECT_TRUE(Near(canvas.CanvasToScreen(area.min()), Vector2(0, 0), 1e-3f));
        EXPECT_TRUE(Near(canvas.CanvasToScreen(area.max()),
                         Vector2(static_cast<float>(c.width), static_cast<float>(c.height)),
                         1e-2f));
        // Nothing stretches: a square stays square on the screen.
        const Vector2 square = canvas.CanvasToScreen({100, 100}) - canvas.CanvasToScreen({0, 0});
        EXPECT_FLOAT_EQ(square.x, square.y);
        EXPECT_TRUE(Near(canvas.ScreenToCanvas(canvas.CanvasToScreen({123, -45})),
                         Vector2(123, -45), 1e-3f));
    }
}

TEST_F(CanvasTest, CanvasSpaceIsCentredOnThePivot) {
    world().screen().SetSize(540, 960);
    engine::Canvas& canvas = MakeCanvas();
    EXPECT_TRUE(Near(canvas.CanvasToScreen({0, 0}), Vector2(270, 480)));
    // Pixel (0, 960) is 270 left of and 480 above the centre; divided by the scale of 0.5 that is
    // (-540, 960).
    EXPECT_TRUE(Near(canvas.ScreenToCanvas({0, 960}), Vector2(-540, 960)));
    // Viewport points land relative to the pivot: the centre is the origin.
    EXPECT_TRUE(Near(canvas.ViewportToCanvas({0.5f, 0.5f}), Vector2(0, 0)));
    EXPECT_TRUE(Near(canvas.ViewportToCanvas({1, 0}), Vector2(540, -960)));
    canvas.rectTransform().SetPivot({0, 0});
    EXPECT_TRUE(Near(canvas.ViewportToCanvas({0.5f, 0.5f}), Vector2(540, 960)));
}

TEST_F(CanvasTest, AResizeKeepsAnchoredElementsOnTheirEdges) {
    world().screen().SetSize(1080, 1920);
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& corner = MakeRect("corner", canvas.transform(), {100, 100});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetAnchoredPosition({-60, -60});
    engine::RectTransform& middle = MakeRect("middle", canvas.transform(), {100, 100}, {0, 200});

    world().screen().SetSize(1080, 2340);
    Frame();  // the canvas follows the screen in its Update

    EXPECT_TRUE(Near(canvas.size(), Vector2(1080, 2340)));
    EXPECT_TRUE(Near(corner.anchoredPosition(), Vector2(-60, -60)));
    // The top-right anchor is at (540, 1170), half the new size, and less 60 on both axes gives
    // (480, 1110). Before the resize y was 960 - 60 = 900.
    EXPECT_TRUE(Near(Vector2(corner.transform().localPosition()), Vector2(480, 1110)));
    // The upper right corner is 50 units further out at (530, 1160), or pixel (1070, 2330) at
    // scale 1: still 10 from both edges.
    EXPECT_TRUE(Near(canvas.CanvasToScreen(corner.CanvasCorners()[2]), Vector2(1070, 2330)));
    EXPECT_TRUE(Near(Vector2(middle.transform().localPosition()), Vector2(0, 200)));
}

TEST_F(CanvasTest, ElementsBuiltBeforeTheCanvasWakesKeepTheirAnchors) {
    world().screen().SetSize(1080, 2340);
    engine::RectTransform* top = nullptr;
    scene().Build([&] {
        engine::Canvas& canvas = MakeCanvas();
        top = &MakeRect("top bar", canvas.transform(), {0, 200});
        // Set while the canvas has its reference height of 1920; had the bar kept that layout, its
        // top would sit at 960 and not 1170.
        top->SetAnchors({0, 1}, {1, 1});
        top->SetPivot({0.5f, 1});
    });
    // Built against the reference size, placed for the real screen once awake.
    EXPECT_TRUE(Near(Vector2(top->transform().localPosition()), Vector2(0, 1170)));
    // Anchors spread over the full width turn the size's 0 into 1080 + 0, while the height stays
    // 200.
    EXPECT_TRUE(Near(top->rect().size, Vector2(1080, 200)));
}

}  // namespace
