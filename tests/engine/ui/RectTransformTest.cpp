/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle, and how that
 * rectangle follows its parent. The fixture centres a panel on a canvas, so the panel's local
 * coordinates run from (-200, -100) to (200, 100) and equal canvas coordinates while the panel
 * keeps its shape and place. Tests add children to the panel, change one or both of them, then
 * read the result back through the local position, the anchored position, the rectangle or the
 * canvas corners.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/engine/ui/UiTest.h"

using engine::RectTransform;
using engine::Vector2;
using math_expect::Near;

namespace {

// A 400 x 200 panel with a centred pivot in the middle of a 1080 x 1920 canvas.
class RectTransformTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        world().screen().SetSize(1080, 1920);
        canvas_ = &MakeCanvas();
        panel_ = &MakeRect("panel", canvas_->transform(), {400, 200});
    }

    engine::Canvas* canvas_ = nullptr;
    RectTransform* panel_ = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector2 localPosition, bottomLeft, topRight;  // in the panel's space
    };
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {100, 50},
         {0, 0},
         {0, 0},
         {-50, -25},
         {50, 25}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         {-190, -80},
         {-190, -80},
         {-90, -30}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -10},
         {190, 90},
         {90, 40},
         {190, 90}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-20, -40},
         {0, 0},
         {0, 0},
         {-190, -80},
         {190, 80}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 60}, {0, 0}, {0, 100}, {-200, 40}, {200, 100}},
        {"left pivot",
         {.5f, .5f},
         {.5f, .5f},
         {0, .5f},
         {100, 50},
         {30, 0},
         {30, 0},
         {30, -25},
         {130, 25}},
        {"right column, raised",
         {1, 0},
         {1, 1},
         {1, .5f},
         {80, -20},
         {0, 15},
         {200, 15},
         {120, -75},
         {200, 105}},
        {"left strip placed by its foot",
         {0, 0},
         {0, 1},
         {0, 0},
         {50, 0},
         {0, 0},
         {-200, -100},
         {-200, -100},
         {-150, 100}},
    };
    // Take "right column, raised": the anchors span the panel's full height, so the size is (0 +
    // 80, 200 - 20) = (80, 180). The pivot picks the point (200, 0) on the anchor span, and the
    // anchored position lifts it to (200, 15). From there the rectangle reaches 80 to the left and
    // 90 up and down, giving (120, -75) and (200, 105).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = MakeRect(c.name, panel_->transform(), {100, 100});
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchoredPosition);
        EXPECT_TRUE(Near(Vector2(child.transform().localPosition()), c.localPosition));
        EXPECT_TRUE(Near(child.anchoredPosition(), c.anchoredPosition));
        // The panel sits at the canvas origin, so canvas corners are panel corners.
        const auto corners = child.CanvasCorners();
        EXPECT_TRUE(Near(corners[0], c.bottomLeft));
        EXPECT_TRUE(Near(corners[2], c.topRight));
    }
}

TEST_F(RectTransformTest, LocalPositionIsRelativeToTheParentsPivot) {
    panel_->SetPivot({0, 0});  // the panel keeps its anchored position, so it moves
    RectTransform& child = MakeRect("child", panel_->transform(), {40, 40});
    // The panel's rectangle now runs from (0, 0) to (400, 200) in its own space, so the child's
    // centred anchor sits at (200, 100) though its anchored position is still zero.
    EXPECT_TRUE(Near(Vector2(child.transform().localPosition()), Vector2(200, 100)));
    EXPECT_TRUE(Near(child.anchoredPosition(), Vector2(0, 0)));

    // Game code moving the element puts its pivot on the parent's pivot...
    child.transform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(child.anchoredPosition(), Vector2(-200, -100)));
    // ...and both views agree from then on.
    child.SetAnchoredPosition({10, 10});
    EXPECT_TRUE(Near(Vector2(child.transform().localPosition()), Vector2(210, 110)));
    EXPECT_FLOAT_EQ(child.transform().localPosition().z, 0.0f);
}

TEST_F(RectTransformTest, ReshapingAParentKeepsChildrenOnTheirAnchors) {
    RectTransform& badge = MakeRect("badge", panel_->transform(), {40, 40});
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetAnchoredPosition({-20, -20});
    RectTransform& fill = MakeRect("fill", panel_->transform(), {0, 0});
    fill.SetAnchors({0, 0}, {1, 1});
    RectTransform& dot = MakeRect("dot", fill.transform(), {10, 10});
    dot.SetAnchors({0, 0}, {0, 0});
    dot.SetAnchoredPosition({5, 5});

    panel_->SetSizeDelta({600, 300});

    EXPECT_TRUE(Near(Vector2(badge.transform().localPosition()), Vector2(280, 130)));
    EXPECT_TRUE(Near(fill.rect().size, Vector2(600, 300)));
    // The dot hangs two levels down, so the resize has to pass through the stretched fill: edge
    // -300 plus offset 5 minus half the dot's size 5 gives -300, and likewise -150.
    EXPECT_TRUE(Near(dot.CanvasCorners()[0], Vector2(-300, -150)));

    // SetSize works through the anchors: a stretched element gets the sizeDelta that fits.
    fill.SetSize({100, 100});
    // The anchors now span 600 x 300, hence 100 - 600 = -500 and 100 - 300 = -200.
    EXPECT_TRUE(Near(fill.sizeDelta(), Vector2(-500, -200)));
    EXPECT_TRUE(Near(fill.rect().size, Vector2(100, 100)));
}

TEST_F(RectTransformTest, ScaleAndRotationReachTheCornersAndTheHitArea) {
    RectTransform& bar = MakeRect("bar", panel_->transform(), {100, 50});
    bar.SetPivot({0, 0});
    bar.SetAnchoredPosition({100, 0});
    bar.transform().SetLocalScale({2, 2, 1});
    bar.transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise

    const auto corners = bar.CanvasCorners();
    // The corners come as bottom-left, top-left, top-right, bottom-right in the bar's own frame.
    // Scaling makes the bar 200 x 100 and the turn maps (x, y) to (-y, x), so top-right (200, 100)
    // becomes (-100, 200) and, from the pivot at (100, 0), lands on (0, 200).
    EXPECT_TRUE(Near(corners[0], Vector2(100, 0)));
    EXPECT_TRUE(Near(corners[1], Vector2(0, 0)));
    EXPECT_TRUE(Near(corners[2], Vector2(0, 200)));
    EXPECT_TRUE(Near(corners[3], Vector2(100, 200)));
    EXPECT_TRUE(bar.ContainsCanvasPoint({50, 150}));
    EXPECT_FALSE(bar.ContainsCanvasPoint({150, 25}));  // where it would be unturned

    // A bar without area gives no way to map a point back into it, so even its pivot must miss.
    bar.transform().SetLocalScale({0, 0, 1});  // a pop-in that has not started
    EXPECT_FALSE(bar.ContainsCanvasPoint({100, 0}));
}

}  // namespace
