/*
 * Checks what the in-game panels show by calling their methods directly and reading texts, fills
 * and visibility back by object name. A test stores a profile, builds the UI from it, sets values
 * on the game data and then calls an update method, because the panels are expected to show new
 * values only after that call. The progress bar also needs a current level in the game data, since
 * its fill is balls hit divided by balls needed. Tests that loop over several profiles tear the
 * scene down before each new build. The last test works through the storage instead, making writes
 * fail and following the notice over time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "game/ui/BestScoreUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/ScoreUI.h"
#include "game/world/Level.h"
#include "tests/game/ui/UiFixture.h"

namespace {

class HudTest : public ui_test::UiFixture {
protected:
    // The profile is stored before Build, so the panels already have the level and best score at
    // the moment they are created. The onboarding flag is cleared to get the ordinary HUD; the
    // onboarding test calls Build directly.
    void BuildAtLevel(int level, int bestScore = 0) {
        StoreProfile(level, bestScore);
        Build([](game::GameData& data) { data.isOnBoardingLevel = false; });
    }

    // A level that never wakes, holding only the zone counts the bar reads.
    game::Level& CurrentLevel(float hit, float needed) {
        // The object is switched off before the component is added, so the level is never attached
        // to an active object. All three zones get the same counts, which makes the first reading
        // independent of the zone. The returned reference lets a test change the counts
        // afterwards.
        engine::GameObject& object = scene().CreateGameObject("Level");
        object.SetActive(false);
        auto& level = object.AddComponent<game::Level>();
        level.zoneNeedBallsToHit = {needed, needed, needed};
        level.zoneBallsHitted = {hit, hit, hit};
        data().SetCurrentLevel(&level);
        return level;
    }

    game::ScoreUI& score() { return *ui().ScoreUI(); }
    game::LevelProgressUI& bar() { return *ui().LevelProgressUI(); }
};

TEST_F(HudTest, TheScoreIsEmptyAtZeroAndTheMultiplierFromTwo) {
    BuildAtLevel(7);
    struct Case {
        int score;
        const char* shown;
        const char* recordShown;
    };
    // Zero separates the two labels: the running score stays blank while the record label prints
    // "0". From 1 upwards both print the same digits.
    for (const Case& c : {Case{0, "", "0"}, Case{1, "1", "1"}, Case{2350, "2350", "2350"}}) {
        data().SetScore(c.score);
        score().UpdateScore();
        EXPECT_EQ(TextOf("Score Number"), c.shown);
        EXPECT_EQ(TextOf("New Record Score"), c.recordShown);
    }
    struct Multiplier {
        int perfect;
        const char* shown;
    };
    // A multiplier of 1 changes nothing and is left blank, so 2 is the first value with an "x"
    // label.
    for (const Multiplier& m : {Multiplier{1, ""}, Multiplier{2, "x2"}, Multiplier{12, "x12"}}) {
        data().SetPerfect(m.perfect);
        score().UpdatePerfect();
        EXPECT_EQ(TextOf("Multiplier"), m.shown);
    }
    // The label still reads "x12" from the last case, so an empty text here can only come from
    // HidePerfect.
    score().HidePerfect();
    EXPECT_EQ(TextOf("Multiplier"), "");
}

TEST_F(HudTest, TheScoreSwitchDecidesWhetherTheScorePanelComesBack) {
    BuildAtLevel(7);
    EXPECT_TRUE(Shown("Score")) << "shown when created";
    score().DeactivateTab();
    EXPECT_FALSE(Shown("Score"));
    // With the switch off, ActivateTab has to leave the panel hidden. The values set below are not
    // followed by any update call, so "30" and "x4" prove that ActivateTab refreshes both labels
    // itself.
    data().DEBUG_showScore = false;
    score().ActivateTab();
    EXPECT_FALSE(Shown("Score"));
    data().DEBUG_showScore = true;
    data().SetScore(30);
    data().SetPerfect(4);
    score().NewRecord();
    score().ActivateTab();
    EXPECT_TRUE(Shown("Score"));
    EXPECT_TRUE(Shown("Score Group")) << "a new round leaves the record state";
    EXPECT_FALSE(Shown("New Record Group"));
    EXPECT_EQ(TextOf("Score Number"), "30");
    EXPECT_EQ(TextOf("Multiplier"), "x4");
}

TEST_F(HudTest, TheBestScorePanelHidesWhileThereIsNoBestScore) {
    struct Case {
        int best;
        bool shown;
    };
    // A negative best score counts as none, just like zero. The panel has to decide this twice,
    // when it is created and again in ActivateTab.
    for (const Case& c : {Case{0, false}, Case{-5, false}, Case{57, true}}) {
        SCOPED_TRACE(c.best);
        BuildAtLevel(7, c.best);
        EXPECT_EQ(Shown("Best Score"), c.shown) << "when created";
        ui().bestScoreUI->ActivateTab();
        EXPECT_EQ(Shown("Best Score"), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextOf("Best Number"), std::to_string(c.best));
        }
        // The next pass builds the same panels under the same names, so the old ones are destroyed
        // and a frame is run first.
        scene().DestroyAll();
        Frames(1);
    }
}

TEST_F(HudTest, TheEasyBarServesTheLevelsWithTwoStages) {
    // Levels 3 and 4 stand on either side of the switch: up to 3 the easy bar is used, from 4 the
    // three-stage one. 1 and 12 lie well inside each range.
    for (int level : {1, 3, 4, 12}) {
        SCOPED_TRACE(level);
        BuildAtLevel(level);
        const bool easy = level <= 3;
        EXPECT_EQ(Shown("Level Bar Easy"), easy) << "when created";
        EXPECT_EQ(Shown("Level Bar"), !easy);
        bar().DeactivateTab();
        EXPECT_FALSE(Shown("Level Bar Easy"));
        EXPECT_FALSE(Shown("Level Bar"));
        bar().ActivateTab();
        EXPECT_EQ(Shown("Level Bar Easy"), easy);
        EXPECT_EQ(bar().progressEasyStripes.size(), 2u);
        EXPECT_EQ(bar().progressStripes.size(), 3u);

        // Progress goes to the bar in use only.
        CurrentLevel(1, 4);
        bar().ResetProgress();
        bar().UpdateProgress();
        // One ball of four is 0.25, which a float holds exactly, so plain equality is enough.
        EXPECT_EQ(FillOf(easy ? "Level Bar Easy Stripe 1" : "Level Bar Stripe 1"), 0.25f);
        EXPECT_EQ(FillOf(easy ? "Level Bar Stripe 1" : "Level Bar Easy Stripe 1"), 0.0f);
        scene().DestroyAll();
        Frames(1);
    }
}

TEST_F(HudTest, StageStripesAndMarkersFollowTheZones) {
    BuildAtLevel(9);
    game::Level& level = CurrentLevel(0, 4);
    // Everything is filled before the reset; otherwise the zeros below could simply be the
    // starting state.
    bar().LevelPassed();
    bar().ResetProgress();
    for (const char* image : {"Level Bar Stripe 1", "Level Bar Marker 1", "Level Bar Easy Stripe 2",
                              "Level Bar Easy Marker 1"}) {
        EXPECT_EQ(FillOf(image), 0.0f) << image;
    }
    EXPECT_EQ(bar().currentStage, 0);
    EXPECT_EQ(TextOf("Level Bar Current Number"), "9");
    EXPECT_EQ(TextOf("Level Bar Next Number"), "10");
    EXPECT_EQ(TextOf("Level Bar Easy Next Number"), "10");

    level.zoneBallsHitted[0] = 3;
    bar().UpdateProgress();
    EXPECT_EQ(FillOf("Level Bar Stripe 1"), 0.75f);

    // NextStage fills the stripe of the stage being left, whatever its share was (here 0.75),
    // together with the marker behind it.
    bar().NextStage();
    EXPECT_EQ(FillOf("Level Bar Stripe 1"), 1.0f);
    EXPECT_EQ(FillOf("Level Bar Marker 1"), 1.0f);
    EXPECT_EQ(FillOf("Level Bar Marker 2"), 0.0f);
    // The bar moves its own stage but not the level's zone, so the test brings the zone to 1 as
    // well. One hit of four in that zone gives stripe 2 its 0.25.
    level.currentZone = 1;
    level.zoneBallsHitted[1] = 1;
    bar().UpdateProgress();
    EXPECT_EQ(FillOf("Level Bar Stripe 2"), 0.25f);

    // The last stage has a stripe but no marker; past it nothing changes any more.
    bar().NextStage();
    bar().NextStage();
    EXPECT_EQ(FillOf("Level Bar Stripe 3"), 1.0f);
    EXPECT_EQ(bar().currentStage, 3);
    // Stage 3 is already beyond the last stripe index, 2. Both calls must cope with having no
    // stripe to fill, while the counter still moves on to 4.
    bar().NextStage();
    bar().UpdateProgress();
    EXPECT_EQ(bar().currentStage, 4);

    bar().ResetProgress();
    bar().LevelPassed();
    for (const char* image : {"Level Bar Stripe 2", "Level Bar Marker 2", "Level Bar Easy Stripe 1",
                              "Level Bar Easy Marker 1"}) {
        EXPECT_EQ(FillOf(image), 1.0f) << image << ": both bars fill, the hidden one too";
    }
}

TEST_F(HudTest, TheOnboardingBarFillsWithTheBallsHit) {
    Build();
    game::OnBoardingBar& onboarding = *ui().OnBoardingBar();
    EXPECT_FALSE(Shown("Onboarding Bar"));
    onboarding.ActivateTab();
    onboarding.UpdateProgress(0.0f);
    EXPECT_TRUE(Shown("Onboarding Bar"));
    EXPECT_EQ(FillOf("Onboarding Stripe"), 0.0f);
    // The caller passes a finished share from 0 to 1, not a count. 0.6 has no exact binary form,
    // hence the float comparison.
    onboarding.UpdateProgress(3.0f / 5.0f);
    EXPECT_FLOAT_EQ(FillOf("Onboarding Stripe"), 0.6f);
    onboarding.DeactivateTab();
    EXPECT_FALSE(Shown("Onboarding Bar"));
}

// Saves that fail (a full disk, a read-only folder, a profile held back) are said on screen
// once: a few seconds of notice, never again in the run however many saves fail after it.
TEST_F(HudTest, AFailedSaveShowsTheNoticeOnceForAFewSeconds) {
    BuildAtLevel(7);
    const std::string notice = "Save Failure Notice Box";
    Frames(2);
    EXPECT_FALSE(Shown(notice));
    EXPECT_EQ(TextOf("Save Failure Notice Text"), "PROGRESS IS NOT BEING SAVED");

    world().platform().storage().HoldBack(
        Torvin::SettingsUtils::FileOf(game::UserData::USER_DATA_KEY));
    // No save is requested here: the setter itself writes the profile, and that write is the first
    // to fail.
    data().SetLevel(8);
    Frames(1);
    EXPECT_TRUE(Shown(notice));
    // The notice has to last at least 3.5 seconds and be gone by about 4.5.
    Seconds(3.5f);
    EXPECT_TRUE(Shown(notice)) << "long enough to read";
    Seconds(1.0f);
    EXPECT_FALSE(Shown(notice));

    data().SetLevel(9);
    data().SetBestScore(100);
    Seconds(2.0f);
    EXPECT_FALSE(Shown(notice)) << "once a run";
    // One failed write for each setter call: level 8, level 9 and the best score. The later two
    // were really attempted, so the notice stayed away by rule and not for lack of failures.
    EXPECT_EQ(world().platform().storage().failedWrites(), 3);
}

}  // namespace
