/*
 * Plays the built scene by tapping its canvas elements, then checks which screens show and what
 * the game data holds. Start must come first in a test, since the other helpers use the objects it
 * finds. Tap turns an element's name into a screen position and presses there, so whatever lies on
 * top at that point gets the touch, as with a real finger. Session goes up with a started round,
 * which tells one from a mere change of screen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/BuildScene.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/ui/GameUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/SoundButton.h"
#include "tests/support/EngineTest.h"

namespace {

// The real scene, tapped through the pointer like a phone: each screen's button reaches the
// round it is meant to start.
class ButtonsTest : public testing_support::EngineTest {
protected:
    // A player past the onboarding, at `level`, before the first frame sets the level up.
    void Start(int level) {
        content::BuildScene(world(), {});
        data_ = scene().FindObjectOfType<game::GameData>();
        core_ = scene().FindObjectOfType<game::GameCore>();
        ui_ = scene().FindObjectOfType<game::GameUI>();
        data_->SetOnBoardingPassed(true);
        data_->SetLevel(level);
        sim().StepFrames(2);
    }

    engine::GameObject& Object(const std::string& name) {
        engine::Ref<engine::Transform> found = FindUnder(ui_->transform(), name);
        // Throwing names the missing element and ends the test, where using an empty reference
        // could bring down the whole run.
        if (!found) throw std::runtime_error("no " + name + " on the canvas");
        return found->gameObject();
    }
    bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }

    // A quick tap in the middle of a canvas element, then a frame for the round to react.
    void Tap(const std::string& name) {
        engine::RectTransform& rect = *Object(name).GetComponent<engine::RectTransform>();
        const auto corners = rect.CanvasCorners();
        // Corners 0 and 2 lie on a diagonal, so their mean is the centre. The pointer works in
        // screen pixels, hence the conversion from canvas units below.
        const engine::Vector2 middle = (corners[0] + corners[2]) * 0.5f;
        const engine::Vector2 pixel = rect.canvas()->CanvasToScreen(middle);
        // Press and release both come before the next frame and at the same point, so the touch
        // has no chance to become a drag.
        world().input().PointerPressed(pixel);
        world().input().PointerReleased(pixel);
        sim().StepFrames(2);
    }

    game::GameData& data() { return *data_; }
    game::GameCore& core() { return *core_; }

private:
    // Searches depth first, parent before children, and returns the first match, so a repeated
    // name finds the earliest one. Whether an object is active is not looked at, which lets Shown
    // ask about an element that is hidden.
    static engine::Ref<engine::Transform> FindUnder(engine::Transform& root,
                                                    const std::string& name) {
        if (root.gameObject().name == name) return &root;
        for (engine::Transform* child : root.children()) {
            if (auto found = FindUnder(*child, name)) return found;
        }
        return {};
    }

    engine::Ref<game::GameData> data_;
    engine::Ref<game::GameCore> core_;
    engine::Ref<game::GameUI> ui_;
};

TEST_F(ButtonsTest, PlayStartsTheRoundFromTheMainScreen) {
    Start(4);
    ASSERT_TRUE(Shown("Main Screen"));
    ASSERT_FALSE(data().BoyIsPlaying());
    Tap("Title");  // not a button: nothing starts
    EXPECT_TRUE(Shown("Main Screen"));
    EXPECT_EQ(data().Session(), 0);

    Tap("Play Button");
    EXPECT_FALSE(Shown("Main Screen"));
    EXPECT_TRUE(Shown("Score"));
    EXPECT_FALSE(Shown("Settings Button"));
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_EQ(data().Session(), 1);
}

TEST_F(ButtonsTest, NextStartsTheNextLevelAndKeepsTheScore) {
    Start(4);
    Tap("Play Button");
    // The score has to be nonzero here, or keeping it could not be told from starting again at 0.
    data().SetScore(70);
    core().LevelPassed();
    ASSERT_TRUE(Shown("Level Passed Screen"));
    Tap("Next Button");
    EXPECT_EQ(data().Level(), 5);
    EXPECT_EQ(data().Score(), 70);
    EXPECT_FALSE(Shown("Level Passed Screen"));
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_EQ(data().Session(), 2);
}

TEST_F(ButtonsTest, RestartReplaysTheLevelFromNothing) {
    Start(4);
    Tap("Play Button");
    data().SetScore(70);
    core().GameOver();
    ASSERT_TRUE(Shown("Game Over Screen"));
    Tap("Restart Button");
    EXPECT_EQ(data().Level(), 4);
    EXPECT_EQ(data().Score(), 0);
    EXPECT_FALSE(Shown("Game Over Screen"));
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_EQ(data().Session(), 2);
}

TEST_F(ButtonsTest, TheSettingsButtonsFlipTheProfileAndTheirLooks) {
    Start(4);
    Tap("Settings Button");
    ASSERT_TRUE(Shown("Settings Panel"));
    auto sound = scene().FindObjectOfType<game::SoundButton>();
    Tap("Sound Button");
    EXPECT_FALSE(data().Sound());
    // The sound button swaps its sprite, while the vibration button shows or hides a separate
    // mark, so the two looks are checked in different ways.
    EXPECT_EQ(sound->soundImage->sprite, sound->soundOff);
    Tap("Vibration Button");
    EXPECT_FALSE(data().Vibration());
    EXPECT_TRUE(Shown("Vibration Off Mark"));
    Tap("Vibration Button");
    EXPECT_TRUE(data().Vibration());
    EXPECT_FALSE(Shown("Vibration Off Mark"));
    Tap("Settings Button");
    EXPECT_FALSE(Shown("Settings Panel"));
    EXPECT_TRUE(Shown("Main Screen")) << "the settings never start a round";
    EXPECT_FALSE(data().BoyIsPlaying());
}

TEST_F(ButtonsTest, TheNoAdsScreenKeepsTapsOffThePlayButtonBeneath) {
    Start(4);
    Tap("No Ads Button");
    ASSERT_TRUE(Shown("No Ads Screen"));
    // Tap aims at the element's place without asking whether it can be reached, so the same call
    // lands on the overlay now and on the button once the overlay is closed.
    Tap("Play Button");  // under the overlay
    EXPECT_FALSE(data().BoyIsPlaying());
    Tap("Close Button");
    EXPECT_FALSE(Shown("No Ads Screen"));
    Tap("Play Button");
    EXPECT_TRUE(data().BoyIsPlaying());
}

}  // namespace
