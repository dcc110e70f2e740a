/*
 * Drives the game's screen changes through GameUI on the real canvas and reads the outcome back by
 * object name: what is active, what a label says, how far an image is filled. The round controller
 * sleeps in the fixture, so a test makes its calls itself, in the order a round would: main
 * screen, round start, score and record, then an end screen. Tests that need a certain level or
 * best score store the profile before the canvas is built, because the hub reads it on waking. The
 * drag hint has a fixture of its own, which starts each test inside a running round and feeds it
 * pointer input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BestScoreUI.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/NextCharacterBarUI.h"
#include "game/ui/OnBoardingHint.h"
#include "game/ui/ScoreUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/SoundButton.h"
#include "game/ui/VibrationButton.h"
#include "tests/game/ui/UiFixture.h"

namespace {

// The panels a screen change switches, by the names the canvas gives them.
const char* const kMain = "Main Screen";
const char* const kLevelPassed = "Level Passed Screen";
const char* const kGameOver = "Game Over Screen";
const char* const kContinue = "Continue Screen";
const char* const kScore = "Score";
const char* const kBest = "Best Score";
const char* const kBar = "Level Bar";
const char* const kEasyBar = "Level Bar Easy";
const char* const kGear = "Settings Button";
const char* const kSettingsPanel = "Settings Panel";
const char* const kFeedback = "Feedback";
const char* const kHint = "Drag Hint";
const char* const kFlash = "Flash";

// Stands in for the sleeping round controller: the helpers write the score and best into the hub
// and tell the UI, and the checks then look only at the canvas.
class ScreensTest : public ui_test::UiFixture {
protected:
    // A profile past the onboarding, as the round controller leaves it before the main screen.
    void BuildAtLevel(int level, int bestScore) {
        // Must come before Build(): a profile stored later would not be seen by the hub that has
        // already woken.
        StoreProfile(level, bestScore);
        // The flag is cleared in the tuning step, which runs before the canvas is made, so the UI
        // is built for an ordinary level.
        Build([](game::GameData& data) { data.isOnBoardingLevel = false; });
    }

    // The round controller's end of a round: a record first when the score beats the best.
    void EndRound(int score) {
        data().SetScore(score);
        // Strictly greater, and compared before the best is overwritten. With a best of 120, a
        // score of 300 becomes the best and calls NewRecord(), while 80 or an equal 120 leaves
        // both alone.
        if (score > data().BestScore()) {
            data().SetBestScore(score);
            ui().NewRecord();
        }
    }
    void PassLevel(int score) {
        // The record is settled first, so the level-passed screen opens with the new best already
        // in the hub.
        EndRound(score);
        ui().ShowLevelPassed();
        ui().Flash();
    }

    // The texts of every label under `root`, shown ones only when `shownOnly`.
    static void CollectTexts(engine::GameObject& root, bool shownOnly,
                             std::vector<std::string>& texts) {
        // A hidden object ends the walk for its whole branch, since nothing below it can be active
        // in the hierarchy either.
        if (shownOnly && !root.activeInHierarchy()) return;
        if (auto text = root.GetComponent<engine::Text>()) texts.push_back(text->text);
        for (engine::Transform* child : root.transform().children())
            CollectTexts(child->gameObject(), shownOnly, texts);
    }
    // Matches case-sensitively anywhere in the text and keeps duplicates, so a caller can count
    // how many labels carry the same words.
    std::vector<std::string> TextsContaining(const std::string& word, bool shownOnly) {
        std::vector<std::string> all;
        CollectTexts(ui().gameObject(), shownOnly, all);
        std::vector<std::string> found;
        for (const std::string& text : all)
            if (text.find(word) != std::string::npos) found.push_back(text);
        return found;
    }
    // The box an element covers on the canvas.
    struct Box {
        engine::Vector2 min, max;
    };
    Box BoxOf(const std::string& name) {
        const auto corners = Object(name).GetComponent<engine::RectTransform>()->CanvasCorners();
        // Starting from a real corner rather than from zero keeps the origin out of a box that
        // lies away from it.
        Box box{corners[0], corners[0]};
        for (const engine::Vector2& corner : corners) {
            box.min = glm::min(box.min, corner);
            box.max = glm::max(box.max, corner);
        }
        return box;
    }
    // The air between two boxes: the larger of the gaps across and up, below zero when they
    // overlap.
    static float Gap(const Box& a, const Box& b) {
        // At most one of the two differences is positive, whichever box comes first. Boxes
        // spanning 0 to 10 and 40 to 50 give max(40 - 10, 0 - 50) = 30; swapping them gives the
        // same.
        const float across = std::max(b.min.x - a.max.x, a.min.x - b.max.x);
        const float up = std::max(b.min.y - a.max.y, a.min.y - b.max.y);
        // Being apart along one axis is enough, so the larger gap counts: 30 across and -20 up is
        // 30. For boxes apart both ways this is not the diagonal distance: 30 and 40 give 40.
        return std::max(across, up);
    }

    // Shown means active together with all its parents, so an object under a hidden panel counts
    // as hidden. A mismatch doesn't stop the check, so one run reports every wrong panel; either
    // list may be empty.
    void ExpectShown(const std::vector<const char*>& shown,
                     const std::vector<const char*>& hidden) {
        for (const char* name : shown)
            EXPECT_TRUE(Shown(name)) << name << " should be shown";
        for (const char* name : hidden)
            EXPECT_FALSE(Shown(name)) << name << " should be hidden";
    }
};

TEST_F(ScreensTest, StartUpShowsTheMainScreenWithBestScoreSettingsAndLevelBar) {
    BuildAtLevel(7, 120);
    ui().levelProgressUI->ResetProgress();  // the level's set-up
    ui().ShowMainScreen();
    ExpectShown({kMain, kBest, kGear, kBar, "Play Button"},
                {kSettingsPanel, kGameOver, kContinue, kLevelPassed, kEasyBar, kHint, kFeedback});
    // The numbers come from the stored profile: the best of 120, level 7, and 7 + 1 for the level
    // after it.
    EXPECT_EQ(TextOf("Best Number"), "120");
    EXPECT_EQ(TextOf("Level Bar Current Number"), "7");
    EXPECT_EQ(TextOf("Level Bar Next Number"), "8");
    EXPECT_TRUE(Shown("Best Score Group"));
    EXPECT_FALSE(Shown("New Best Group"));
    EXPECT_EQ(TextOf("Play Button Label"), "PLAY");
}

TEST_F(ScreensTest, TheOnboardingLevelStartsItsRoundWithoutTheMainTab) {
    Build();  // a fresh profile: the onboarding level
    ASSERT_TRUE(data().isOnBoardingLevel);
    ui().ShowInGameUI();  // the onboarding round starts during the level's set-up
    ui().ShowMainScreen();
    // The main-screen call comes second here and must not undo the round: score, hint and feedback
    // stay up and the main tab stays away, though the gear is shown.
    ExpectShown({kGear, kScore, kHint, kFeedback}, {kMain, kBest, kSettingsPanel});
}

TEST_F(ScreensTest, ARoundStartSwapsTheMainScreenForTheInRoundScreen) {
    BuildAtLevel(7, 120);
    ui().ShowMainScreen();
    // Opened beforehand so that the closed panel below is the work of the round start and not just
    // its resting state.
    ui().ToggleSettings();
    ui().ShowInGameUI();
    ExpectShown({kScore, kHint, kFeedback, kBar},
                {kMain, kBest, kLevelPassed, kGameOver, kContinue, kGear, kSettingsPanel});
    EXPECT_TRUE(Shown("Score Group"));
    EXPECT_FALSE(Shown("New Record Group"));
}

TEST_F(ScreensTest, LevelPassedWithAndWithoutANewRecord) {
    struct Case {
        const char* name;
        int score;
        bool record;
    };
    // Both scores are measured against the stored best of 120, one on each side of it.
    for (const Case& c : {Case{"below the best", 80, false}, Case{"a new record", 300, true}}) {
        SCOPED_TRACE(c.name);
        BuildAtLevel(7, 120);
        ui().ShowMainScreen();
        ui().ShowInGameUI();
        Frames(1);
        PassLevel(c.score);

        ExpectShown({kLevelPassed, kScore, kBest, kGear, kFlash, "Next Button"},
                    {kSettingsPanel, kFeedback, kGameOver, kMain});
        EXPECT_EQ(TextOf("Next Button Label"), "NEXT");
        EXPECT_TRUE(ui().levelPassedUI->fireWorks->isPlaying());
        EXPECT_EQ(Shown("New Record Group"), c.record);
        EXPECT_EQ(Shown("Score Group"), !c.record);
        EXPECT_EQ(Shown("New Best Group"), c.record);
        EXPECT_EQ(Shown("Best Score Group"), !c.record);
        EXPECT_EQ(TextOf("Score Number"), std::to_string(c.score));
        // Both score labels are written in either case; the record only decides which of the two
        // groups is visible.
        EXPECT_EQ(TextOf("New Record Score"), std::to_string(c.score));
        EXPECT_EQ(TextOf("Best Number"), c.record ? "300" : "120");
        // Passing a level fills the stripes and markers of both bars, the easy one included,
        // although that one is not on show at this level.
        for (const char* stripe : {"Level Bar Stripe 1", "Level Bar Stripe 3", "Level Bar Marker 2",
                                   "Level Bar Easy Stripe 2", "Level Bar Easy Marker 1"}) {
            EXPECT_EQ(FillOf(stripe), 1.0f) << stripe;
        }

        // The record lasts until the next main screen.
        ui().ShowMainScreen();
        EXPECT_TRUE(Shown("Best Score Group"));
        EXPECT_FALSE(Shown("New Best Group"));
        // The next case builds a whole new canvas, so the old one is cleared away first. What
        // data() and ui() refer to is gone from here until BuildAtLevel() sets them again.
        scene().DestroyAll();
        Frames(1);
    }
}

TEST_F(ScreensTest, ARecordIsAnnouncedByOneCaptionOnEitherEndScreen) {
    struct Case {
        const char* name;
        // A pointer to the member function lets the same steps end in either screen.
        void (game::GameUI::*screen)();
    };
    for (const Case& c : {Case{"level passed", &game::GameUI::ShowLevelPassed},
                          Case{"a loss", &game::GameUI::ShowGameOver}}) {
        SCOPED_TRACE(c.name);
        BuildAtLevel(7, 120);
        ui().ShowMainScreen();
        ui().ShowInGameUI();
        Frames(1);
        EndRound(300);
        (ui().*c.screen)();
        // Comparing the whole list demands exactly one visible label with the word: a second
        // caption fails this even if it has the same text.
        EXPECT_EQ(TextsContaining("NEW", true), std::vector<std::string>{"NEW BEST!"});
        // The badge stays where the best score shows, and the score itself stays up.
        EXPECT_TRUE(Shown("New Best Group"));
        EXPECT_TRUE(Shown("New Record Score"));
        EXPECT_EQ(TextOf("New Record Score"), "300");
        scene().DestroyAll();
        Frames(1);
    }
}

TEST_F(ScreensTest, TheDragHintReadsTheSameEverywhere) {
    BuildAtLevel(7, 120);
    // Hidden labels are included, because the round's hint is not on show before a round starts.
    const std::vector<std::string> hints = TextsContaining("DRAG", false);
    // With fewer than two labels the loop below would compare a hint with itself, or run not at
    // all, and pass without proving anything.
    ASSERT_GE(hints.size(), 2u) << "the main screen's and the round's";
    for (const std::string& hint : hints)
        EXPECT_EQ(hint, hints.front());
}

TEST_F(ScreensTest, TheTopRowsKeepClearOfEachOther) {
    BuildAtLevel(7, 120);
    Frames(1);
    // A finger's breadth on a phone, in reference units.
    constexpr float kAir = 30.0f;
    const char* const top[] = {"Ad Banner", "No Ads Button", "Settings Button", "Level Bar Current",
                               "Level Bar Next"};
    for (const char* a : top) {
        for (const char* b : top) {
            // Compares the names as text, so each pair is measured once and no box against itself:
            // five names make ten pairs. "Ad Banner" is measured against "Settings Button", and
            // the reverse is skipped.
            if (std::string(a) >= b) continue;
            EXPECT_GE(Gap(BoxOf(a), BoxOf(b)), kAir) << a << " and " << b;
        }
    }
    // The onboarding bar takes the level bar's place, under the banner too.
    EXPECT_GE(Gap(BoxOf("Ad Banner"), BoxOf("Onboarding Bar")), 0.0f);
}

TEST_F(ScreensTest, GameOverShowsTheRestartScreenAndSkipComesBackToIt) {
    BuildAtLevel(7, 120);
    ui().ShowMainScreen();
    ui().ShowInGameUI();
    data().SetPerfect(3);
    ui().ScoreUI()->UpdatePerfect();
    // Proves the multiplier was up, so the empty label after game over shows that the screen
    // cleared it.
    ASSERT_EQ(TextOf("Multiplier"), "x3");
    EndRound(40);
    ui().ShowGameOver();
    ExpectShown({kGameOver, kBest, kGear, "Restart Button"},
                {kContinue, kFeedback, kSettingsPanel, kMain, kLevelPassed});
    EXPECT_EQ(TextOf("Restart Button Label"), "RESTART");
    EXPECT_EQ(TextOf("Multiplier"), "");

    ui().ShowContinue();
    ExpectShown({kContinue, "Video Button", "Skip Button"}, {kGameOver});
    ui().ShowGameOver();  // the skip button
    ExpectShown({kGameOver}, {kContinue});

    // Restart: the next round hides the game-over screen again, and the panel the round
    // controller switched on is that same screen.
    EXPECT_EQ(core().failedUI, ui().gameOverUI->gameOverTab);
    ui().ShowInGameUI();
    ExpectShown({kScore}, {kGameOver, kContinue});
}

TEST_F(ScreensTest, SettingsToggleOpensAndClosesThePanel) {
    BuildAtLevel(7, 120);
    ui().ShowMainScreen();
    ui().ToggleSettings();
    ExpectShown({kSettingsPanel, "Sound Button", "Vibration Button", "Privacy Button"}, {});
    ui().ToggleSettings();
    ExpectShown({kGear}, {kSettingsPanel});

    // Level passed and game over show the button with the panel closed; a round hides both.
    for (void (game::GameUI::*screen)() :
         {&game::GameUI::ShowLevelPassed, &game::GameUI::ShowGameOver}) {
        // The panel is closed at the start of each pass, so the toggle opens it and the end screen
        // has something to close. The assertion guards that: a toggle from the wrong state would
        // turn the later steps round.
        ui().ToggleSettings();
        ASSERT_TRUE(Shown(kSettingsPanel));
        (ui().*screen)();
        ExpectShown({kGear}, {kSettingsPanel});
    }
    ui().ToggleSettings();
    ui().ShowInGameUI();
    ExpectShown({}, {kGear, kSettingsPanel});
    ui().ShowMainScreen();
    ui().ToggleSettings();
    // Takes the gear away along with the panel, whereas closing by toggle leaves the gear up.
    ui().HideSettings();
    ExpectShown({}, {kGear, kSettingsPanel});
}

TEST_F(ScreensTest, TheTogglesShowTheProfileSettings) {
    BuildAtLevel(7, 120);
    ui().ShowMainScreen();
    ui().ToggleSettings();
    auto sound = ui().settingsUI->soundButton;
    auto vibration = ui().settingsUI->vibrationButton;
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        data().SetSound(on);
        // Refreshes the sound button after the hub changes; the vibration button is refreshed
        // below by its own call.
        ui().UpdateButtons();
        EXPECT_EQ(sound->soundImage->sprite, on ? sound->soundOn : sound->soundOff);
        EXPECT_EQ(sound->soundImage->color, on ? sound->soundOnColor : sound->soundOffColor);
        data().SetVibration(on);
        vibration->UpdateButton();
        EXPECT_EQ(vibration->vibrationImage->color,
                  on ? vibration->vibrationOnColor : vibration->vibrationOffColor);
        EXPECT_EQ(Shown("Vibration Off Mark"), !on);
    }
    // If the on and off looks were equal, the comparisons in the loop would hold whichever one the
    // button showed.
    EXPECT_NE(sound->soundOn, sound->soundOff);
    EXPECT_NE(vibration->vibrationOnColor, vibration->vibrationOffColor);

    // Reopening the panel refreshes the sound toggle from the profile.
    ui().ToggleSettings();
    // Changed while the panel is closed and with no update call, so only the reopening can bring
    // the sprite up to date. The loop left the sound on, which makes the off sprite a real change.
    data().SetSound(false);
    ui().ToggleSettings();
    EXPECT_EQ(sound->soundImage->sprite, sound->soundOff);
}

TEST_F(ScreensTest, NoUiLeavesTheHudAloneButStillSwitchesTheScreens) {
    StoreProfile(7, 120);
    Build([](game::GameData& data) {
        data.isOnBoardingLevel = false;
        data.DEBUG_noUI = true;
    });
    // Puts both end screens up and takes the level bar down by hand. The main screen must then
    // hide the two screens, even under no-UI, yet leave the bar down.
    ui().gameOverUI->ActivateGameOverTab();
    ui().levelPassedUI->ActivateTab();
    ui().levelProgressUI->DeactivateTab();
    ui().ShowMainScreen();
    ExpectShown({kMain, kGear}, {kGameOver, kLevelPassed, kBest, kBar, kEasyBar});

    // The perfects switch alone decides the feedback layer at a round start.
    ui().ShowInGameUI();
    ExpectShown({kFeedback}, {kHint, kScore});
    ui().ShowLevelPassed();
    EXPECT_TRUE(Shown(kFeedback)) << "the level-passed screen keeps it under no-UI";
    ui().ShowGameOver();
    EXPECT_FALSE(Shown(kFeedback)) << "game over hides it whatever the switches";

    // No-UI is still on, so the only thing that differs from the round start above is this switch.
    data().DEBUG_showPerfects = false;
    ui().ShowInGameUI();
    EXPECT_FALSE(Shown(kFeedback));
}

TEST_F(ScreensTest, TheShowSwitchesGateTheirPanels) {
    struct Case {
        const char* name;
        bool showScore, showLevelBar;
    };
    for (const Case& c : {Case{"score off", false, true}, Case{"level bar off", true, false}}) {
        SCOPED_TRACE(c.name);
        BuildAtLevel(7, 120);
        // Clears what the build left visible, so a panel seen below was switched on by the calls
        // under test.
        ui().DEBUG_HideInGameUI();
        data().DEBUG_showScore = c.showScore;
        data().DEBUG_showLevelBar = c.showLevelBar;
        ui().ShowMainScreen();
        EXPECT_EQ(Shown(kBest), c.showScore);
        EXPECT_EQ(Shown(kBar), c.showLevelBar);
        ui().ShowInGameUI();
        EXPECT_EQ(Shown(kScore), c.showScore);
        // 500 beats the stored 120, so the record group is due when the score may be shown.
        EndRound(500);
        ui().ShowLevelPassed();
        EXPECT_EQ(Shown(kBest), c.showScore);
        // A bar switched off is not filled behind the scenes either: its stripe stays at 0 through
        // the level-passed screen.
        EXPECT_EQ(FillOf("Level Bar Stripe 1"), c.showLevelBar ? 1.0f : 0.0f);
        if (c.showScore) {
            EXPECT_TRUE(Shown("New Record Group"));
        }
        scene().DestroyAll();
        Frames(1);
    }
}

TEST_F(ScreensTest, DebugHidingClearsTheWholeInterface) {
    BuildAtLevel(7, 120);
    ui().ShowMainScreen();
    ui().ShowInGameUI();
    ui().DEBUG_HidePerfects();
    EXPECT_FALSE(Shown(kFeedback));
    ui().ShowLevelPassed();
    // Hides the score and the best together but leaves the end screen itself up; the wider call
    // below takes that too.
    ui().DEBUG_HideScore();
    ExpectShown({kLevelPassed}, {kScore, kBest});
    ui().DEBUG_HideInGameUI();
    ExpectShown({}, {kScore, kBest, kMain, kLevelPassed, kGameOver, kContinue, kFeedback, kGear,
                     kSettingsPanel, kBar, kEasyBar});
}

TEST_F(ScreensTest, TheNextCharacterBarCountsFromTheRoster) {
    // Unlocks at 1, 3, 6 and 10: the numbers of the level just passed.
    struct Case {
        int level, points, pointToAnimate, levelsTillNext;
    };
    // In these rows the point to animate is the level just passed less the last unlock, and the
    // levels left are the next unlock less the current level. At level 5, level 4 was just passed,
    // between unlocks 3 and 6: 4 - 3 = 1 and 6 - 5 = 1. The points follow the distance between
    // unlocks: 3 to 6 gives 1, 6 to 10 gives 2.
    for (const Case& c : {Case{2, 0, 0, 1}, Case{4, 1, 0, 2}, Case{5, 1, 1, 1}, Case{8, 2, 1, 2}}) {
        SCOPED_TRACE(c.level);
        BuildAtLevel(c.level, 0);
        ui().ShowNextSkinWinsBar();
        const game::NextCharacterBarUI& bar = *ui().nextCharacterBarUI;
        EXPECT_EQ(bar.CurrentPoints(), c.points);
        EXPECT_EQ(bar.WhichPointToAnimate(), c.pointToAnimate);
        EXPECT_EQ(bar.AmountOfLevelsTillNextSkin(), c.levelsTillNext);

        data().DEBUG_noUI = true;
        // Moving the level on makes a recount visible: from level 4 to 5 the point to animate
        // would go from 0 to 1.
        data().SetLevel(c.level + 1);
        ui().ShowNextSkinWinsBar();
        EXPECT_EQ(bar.CurrentPoints(), c.points) << "no-UI leaves the bar alone";
        EXPECT_EQ(bar.WhichPointToAnimate(), c.pointToAnimate);
        EXPECT_EQ(bar.AmountOfLevelsTillNextSkin(), c.levelsTillNext);
        scene().DestroyAll();
        Frames(1);
    }
}

TEST_F(ScreensTest, TheLevelPassedScreenRestartsItsFireworks) {
    BuildAtLevel(7, 120);
    engine::ParticleSystem& fireworks = *ui().levelPassedUI->fireWorks;
    EXPECT_FALSE(fireworks.isPlaying()) << "no fireworks before the first pass";
    ui().ShowLevelPassed();
    Frames(1);
    const std::size_t firstBurst = fireworks.particles().size();
    // An empty burst would let the doubled count below pass as 0 = 2 * 0.
    ASSERT_GT(firstBurst, 0u);
    Seconds(0.2f);  // the first burst still alive, the second not yet due
    ASSERT_EQ(fireworks.particles().size(), firstBurst);
    // The restart must leave living particles alone: clearing them would end with one burst's
    // count, and not restarting would too.
    ui().ShowLevelPassed();
    Frames(1);
    EXPECT_EQ(fireworks.particles().size(), 2 * firstBurst) << "a fresh cycle bursts at once";
    ui().DeactivateLevelPassed();
    EXPECT_FALSE(fireworks.isPlaying());
    EXPECT_FALSE(Shown(kLevelPassed));
}

TEST_F(ScreensTest, TheNoAdsScreenOpensOverTheMainScreenAndCloses) {
    BuildAtLevel(7, 120);
    ui().ShowMainScreen();
    ui().ShowNoAdsScreen();
    ExpectShown({"No Ads Screen", "Restore Button", "Close Button"}, {});
    ui().HideNoAdsScreen();
    ui().HideNoAdsButton();
    ExpectShown({kMain}, {"No Ads Screen", "No Ads Button"});
}

}  // namespace

namespace {

// Starts every test on a fresh profile with the round running. The playing flag is set by hand, as
// the controller that would do it is asleep, and before the round screen opens, because the hint
// hides once the boy is not playing.
class DragHintTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        Build();
        data().SetBoyIsPlaying(true);
        ui().ShowInGameUI();
    }
    // Turns a share of the screen's width into pixels, so the drags mean the same at any screen
    // size. The height is fixed, which makes every drag purely sideways.
    engine::Vector2 Pixel(float screenWidths) {
        return {screenWidths * static_cast<float>(world().screen().width()), 300.0f};
    }
};

TEST_F(DragHintTest, TheFingerSwingsUntilThePlayerDrags) {
    const game::OnBoardingHint& hint = *Object("Drag Hint").GetComponent<game::OnBoardingHint>();
    const engine::RectTransform& finger = *hint.finger;
    std::vector<float> xs;
    // Eight samples spread over one full period come near both ends of the swing, wherever in it
    // the first one falls.
    for (int step = 0; step < 8; ++step) {
        Seconds(hint.swingPeriod / 8);
        xs.push_back(finger.anchoredPosition().x);
    }
    const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
    EXPECT_GT(*high - *low, hint.swingWidth) << "it swings from side to side";
    // A player who has not dragged yet has not learnt it.
    Seconds(20.0f);
    EXPECT_TRUE(Shown("Drag Hint"));
    // The boy is still marked as playing, so it is the game-over screen that hides the hint here
    // and not the end of play.
    ui().ShowGameOver();
    Frames(1);
    EXPECT_FALSE(Shown("Drag Hint")) << "it leaves the game-over screen's buttons clear";

    // Every round start brings it back.
    ui().ShowInGameUI();
    Frames(1);
    EXPECT_TRUE(Shown("Drag Hint"));
}

TEST_F(DragHintTest, ItHidesAtTheFirstRealDragOrWhenTheRoundStops) {
    struct Case {
        const char* name;
        float dragTo;  // screen widths from the press at 0.5
        bool stopRound;
        bool hidden;
    };
    // The distance counts, not the direction: 0.05 of a width leaves the hint up, while 0.12 to
    // either side, at 0.62 or 0.38, hides it. The last case does not move at all, so only the
    // stopped round can hide it.
    const Case cases[] = {
        {"a tap", 0.5f, false, false},
        {"a drag too short to move the boy", 0.55f, false, false},
        {"a drag that moves the boy", 0.62f, false, true},
        {"a drag to the left", 0.38f, false, true},
        {"the round stops", 0.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case before: the flag may have been dropped, and the hint may be hidden until
        // a round start brings it back.
        data().SetBoyIsPlaying(true);
        ui().ShowInGameUI();
        Frames(1);
        world().input().PointerPressed(Pixel(0.5f));
        // The press gets a frame of its own before the pointer moves, so the drag is measured from
        // 0.5.
        Frames(1);
        world().input().PointerMoved(Pixel(c.dragTo));
        if (c.stopRound) data().SetBoyIsPlaying(false);
        Frames(1);
        EXPECT_EQ(Shown("Drag Hint"), !c.hidden);
        // Lifted where the drag ended, which adds no movement, and only after the check. The next
        // case then begins with a new press.
        world().input().PointerReleased(Pixel(c.dragTo));
        Frames(1);
    }
}

}  // namespace
