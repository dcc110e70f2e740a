/*
 * Drives buttons with a simulated pointer and counts the clicks. A test places a press, move or
 * release at a canvas point turned into a pixel, runs a frame so that the buttons react, then
 * reads the counter it gave to MakeButton. The tests cover where a press has to start and end,
 * which of several overlapping buttons gets it, and what ends a press early: hiding, destroying or
 * cancelling.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/engine/ui/UiTest.h"

using engine::Button;
using engine::Vector2;

namespace {

// A 540 x 960 screen (half the reference size) with one canvas.
class ButtonTest : public ui_test::UiTest {
protected:
    // At half scale the canvas still measures 1080 x 1920 units about its centre, so canvas point
    // (10, 10) is pixel (275, 485).
    void SetUp() override {
        world().screen().SetSize(540, 960);
        canvas_ = &MakeCanvas();
    }

    // Presses at one canvas point, then releases at another, a frame each.
    void PressAndRelease(Vector2 pressAt, Vector2 releaseAt) {
        Press(Pixel(*canvas_, pressAt));
        Frame();
        Release(Pixel(*canvas_, releaseAt));
        Frame();
    }

    engine::Canvas* canvas_ = nullptr;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedInside) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // press, moves..., release
        int clicks;
    };
    // A 200 unit button at the origin reaches 100 units each way, so edge lies one unit inside its
    // corner.
    const Vector2 inside{10, 10}, outside{400, 400}, edge{99, -99};
    const Case cases[] = {
        {"press and release inside", {inside, inside}, 1},
        {"press inside, release outside", {inside, outside}, 0},
        {"press outside, release inside", {outside, inside}, 0},
        {"slide out and back in before the release", {inside, outside, inside}, 1},
        {"release on the edge", {inside, edge}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button& button = MakeButton(c.name, canvas_->transform(), {200, 200}, {0, 0}, clicks);
        Press(Pixel(*canvas_, c.path.front()));
        Frame();
        // Visits just the points between press and release: a path of two skips the loop, a path
        // of three runs it once.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            Move(Pixel(*canvas_, c.path[i]));
            Frame();
        }
        EXPECT_EQ(clicks, 0) << "clicked before the release";
        Release(Pixel(*canvas_, c.path.back()));
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        // The button still refers to this round's counter, so it has to go before the counter
        // leaves scope; it would also lie under the next round's button.
        scene().Destroy(button.gameObject());
        Frame();
    }
}

TEST_F(ButtonTest, ATapWithinOneFrameClicks) {
    int clicks = 0;
    MakeButton("play", canvas_->transform(), {200, 200}, {0, 0}, clicks);
    Press(Pixel(*canvas_, {0, 0}));
    Release(Pixel(*canvas_, {5, 0}));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTopMostActiveInteractableButtonTakesThePress) {
    int under = 0, child = 0, over = 0, dimmed = 0, hidden = 0;
    // Reach from the origin: under 150 units each way, child 100, and over from 0 to 100 on both
    // axes. So (60, 60) lies in all three, (-60, -60) in child and under, (-140, 0) in under.
    Button& underButton = MakeButton("under", canvas_->transform(), {300, 300}, {0, 0}, under);
    MakeButton("child", underButton.transform(), {200, 200}, {0, 0}, child);
    Button& overButton = MakeButton("over", canvas_->transform(), {100, 100}, {50, 50}, over);
    // Added after its siblings and covering them, this button would win the presses if being
    // interactable did not count. The hidden one below tests the same for an inactive parent.
    Button& dimmedButton = MakeButton("dimmed", canvas_->transform(), {300, 300}, {0, 0}, dimmed);
    dimmedButton.interactable = false;
    engine::RectTransform& hiddenPanel = MakeRect("hidden panel", canvas_->transform(), {300, 300});
    MakeButton("hidden", hiddenPanel.transform(), {300, 300}, {0, 0}, hidden);
    hiddenPanel.gameObject().SetActive(false);

    // A later sibling is on top of an earlier one and of everything under it.
    PressAndRelease({60, 60}, {60, 60});
    // A child is on top of its parent.
    PressAndRelease({-60, -60}, {-60, -60});
    // Only the parent reaches this far out.
    PressAndRelease({-140, 0}, {-140, 0});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(child, 1);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(dimmed, 0);
    EXPECT_EQ(hidden, 0);

    // Hiding the top one lets presses reach what is under it.
    overButton.gameObject().SetActive(false);
    PressAndRelease({60, 60}, {60, 60});
    EXPECT_EQ(child, 2);
    EXPECT_EQ(engine::Canvas::ButtonAt(world(), Pixel(*canvas_, {400, 400})), nullptr);
}

TEST_F(ButtonTest, AHigherSortOrderCanvasIsOnTop) {
    int low = 0, high = 0;
    engine::Canvas& popup = MakeCanvas(10, "popup");
    MakeButton("popup button", popup.transform(), {200, 200}, {0, 0}, high);
    // Made after the popup's button, so creation order alone would put this one on top; the sort
    // order of 10 has to outweigh it.
    MakeButton("screen button", canvas_->transform(), {200, 200}, {0, 0}, low);
    PressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    popup.enabled = false;  // a disabled canvas neither draws nor takes presses
    PressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(low, 1);
}

TEST_F(ButtonTest, APressedButtonTintsItsGraphicWhilePressed) {
    int clicks = 0;
    Button& button = MakeButton("settings", canvas_->transform(), {200, 200}, {0, 0}, clicks);
    button.pressedColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    auto& image = button.gameObject().AddComponent<engine::Image>();
    image.color = engine::Color(1, 0.8f, 0.2f, 1);

    Press(Pixel(*canvas_, {0, 0}));
    Frame();
    EXPECT_TRUE(button.isPressed());
    // The tint multiplies the image's colour channel by channel: (1, 0.8, 0.2) times 0.5 gives
    // (0.5, 0.4, 0.1).
    EXPECT_TRUE(math_expect::Near(image.DrawColor(), engine::Color(0.5f, 0.4f, 0.1f, 1)));
    Move(Pixel(*canvas_, {300, 0}));  // slid off: it would not click now, so it looks released
    Frame();
    EXPECT_FALSE(button.isPressed());
    Move(Pixel(*canvas_, {0, 0}));
    Frame();
    EXPECT_TRUE(button.isPressed());
    Release(Pixel(*canvas_, {0, 0}));
    Frame();
    EXPECT_FALSE(button.isPressed());
    EXPECT_TRUE(math_expect::Near(image.DrawColor(), image.color));

    button.interactable = false;
    // No frame has run since the flag changed, so the colour is worked out when asked for.
    EXPECT_TRUE(math_expect::Near(image.DrawColor(), image.color * button.disabledColor));
}

// Records what the game's own input reads each frame.
class PointerReader : public engine::Behaviour {
public:
    std::vector<bool> downs, ups;
    void Update() override {
        downs.push_back(input().PointerDown());
        ups.push_back(input().PointerUp());
    }
};

TEST_F(ButtonTest, ThePressStillReachesTheGameAndTheClickComesInTheReleaseFrame) {
    int clicks = 0;
    MakeButton("play", canvas_->transform(), {200, 200}, {0, 0}, clicks);
    auto& reader = scene().CreateGameObject("input").AddComponent<PointerReader>();
    Press(Pixel(*canvas_, {0, 0}));
    Frame();
    Release(Pixel(*canvas_, {0, 0}));
    Frame();
    // One entry a frame: each edge shows in its own frame alone, and the button does not swallow
    // it.
    EXPECT_EQ(reader.downs, (std::vector<bool>{true, false}));
    EXPECT_EQ(reader.ups, (std::vector<bool>{false, true}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonGoneWhileHeldDoesNotClick) {
    int clicks = 0;
    Button& hidden = MakeButton("hidden", canvas_->transform(), {200, 200}, {0, 0}, clicks);
    Press(Pixel(*canvas_, {0, 0}));
    Frame();
    // A whole frame passes while the button is inactive, which ends the press; showing it again
    // does not bring the press back.
    hidden.gameObject().SetActive(false);
    Frame();
    hidden.gameObject().SetActive(true);
    Release(Pixel(*canvas_, {0, 0}));
    Frame();
    EXPECT_EQ(clicks, 0);

    Button& destroyed = MakeButton("destroyed", canvas_->transform(), {200, 200}, {0, 0}, clicks);
    Press(Pixel(*canvas_, {0, 0}));
    Frame();
    scene().Destroy(destroyed.gameObject());
    // The first button is active again in the same place, so it goes too, leaving nothing under
    // the release.
    scene().Destroy(hidden.gameObject());
    Release(Pixel(*canvas_, {0, 0}));
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ACancelledPressEndsWithoutAClickAndTheNextPressClicksAgain) {
    int clicks = 0;
    Button& button = MakeButton("long press", canvas_->transform(), {200, 200}, {0, 0}, clicks);
    // A cancel with no press under way leaves the next press whole.
    button.CancelPress();
    PressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);

    Press(Pixel(*canvas_, {0, 0}));
    Frame();
    ASSERT_TRUE(button.isPressed());
    // Takes effect at once, without a frame. The pointer stays down, and the following frame must
    // not read that as a new press.
    button.CancelPress();
    EXPECT_FALSE(button.isPressed());
    Frame();
    EXPECT_FALSE(button.isPressed()) << "still held, but no longer pressing the button";
    Release(Pixel(*canvas_, {0, 0}));
    Frame();
    EXPECT_EQ(clicks, 1);

    PressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    int clicks = 0;
    Button& button = MakeButton("restart", canvas_->transform(), {200, 200}, {0, 0}, clicks);
    // Put ahead of the counting callback, so a count of 1 proves the exception did not stop the
    // one after it.
    button.onClick.insert(button.onClick.begin(), [] { throw std::runtime_error("boom"); });
    PressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world().log().CountContaining("boom"), 1u);
    ExpectCaughtErrors(1);
}

}  // namespace
