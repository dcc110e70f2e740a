/*
 * Checks what a passed level shows about characters: the screen for a newly unlocked one, the bar
 * that counts the wins to the next, or neither. The first two fixtures play in the real round
 * scene and go through the core's LevelPassed, while NextCharacterBarTest stores a profile at a
 * chosen level, builds the canvas and asks for the bar directly. Each test steps the simulation
 * between its checks, because the teaser, the reveal and the bar's arrival take time. Checks made
 * before a step therefore see the state before the arrival, and later ones the settled state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/ui/Text.h"
#include "game/core/CharacterName.h"
#include "game/ui/Flash.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/NextCharacterBarUI.h"
#include "game/ui/NextCharacterNeedLevelBar.h"
#include "game/ui/UnlockedCharacterScreenUI.h"
#include "sim/Finger.h"
#include "sim/ScreenReader.h"
#include "tests/game/flow/RoundTest.h"
#include "tests/game/ui/UiFixture.h"

namespace {

// ---- What a passed level shows, in the real scene ----

enum class Extra { UnlockScreen, Bar, Neither };

// One row of the table below. Rows that do not expect the unlock screen leave unlocked at 0, and
// the test returns before reading it.
struct PassCase {
    const char* name;
    int level;
    bool onboarding;
    Extra extra;
    // The character the unlock screen brings in.
    int unlocked = 0;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const PassCase& row, std::ostream* out) {
    *out << row.name;
}

class LevelPassedExtraTest : public flow_test::RoundTest,
                             public testing::WithParamInterface<PassCase> {
protected:
    game::NextCharacterBarUI& bar() { return *ui().nextCharacterBarUI; }
    game::UnlockedCharacterScreenUI& unlock() { return *ui().unlockedCharacterScreenUI; }
};

TEST_P(LevelPassedExtraTest, ShowsTheUnlockScreenTheBarOrNeither) {
    const PassCase& c = GetParam();
    Start(c.level, !c.onboarding);
    // Level 1 is in the table twice and differs only in this flag, so the case means nothing
    // unless the scene really started in the expected mode.
    ASSERT_EQ(data().isOnBoardingLevel, c.onboarding);
    core().LevelPassed();
    // Past the teaser's pause and the bar's entrance.
    sim().StepSeconds(2.5f);

    const bool unlocks = c.extra == Extra::UnlockScreen;
    // Comparing with the expected kind checks both directions: the bar must be there in its own
    // case and absent in the other two.
    EXPECT_EQ(Shown(bar().nextCharacterTab), c.extra == Extra::Bar);
    EXPECT_EQ(bar().Settled(), c.extra == Extra::Bar) << "the bar arrives and its count settles";
    EXPECT_EQ(Shown(unlock().unlockedCharacterScteenUI), unlocks);
    EXPECT_FALSE(Shown(unlock().preUnlockCharacterScreenUI));
    // The reveal takes the level-passed tab's place.
    EXPECT_EQ(Shown(ui().levelPassedUI->levelPassedTab), !unlocks);
    EXPECT_EQ(static_cast<bool>(unlock().CurrentCharacter()), unlocks);
    EXPECT_EQ(sounds().CountOf(audio().unlockingCharacter->name()), unlocks ? 1 : 0);
    // From here on the checks go through CurrentCharacter, which is empty unless the level
    // unlocked something.
    if (!unlocks) return;
    EXPECT_EQ(data().UnlockedCharacterID(), c.unlocked);
    const auto name = unlock().CurrentCharacter()->GetComponent<game::CharacterName>();
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->Name().empty());
    // The name kept in the game data must be the one that the spawned model carries.
    EXPECT_EQ(data().UnlockedCharacterName(), name->Name());
    EXPECT_EQ(sounds().CountOf(audio().skinUnlocked->name()), 1);
}

// Levels 1, 3 and 25 unlock characters 1, 2 and 7, and the levels between unlocks show the bar.
// Levels 26 and 30 come after the last unlock in this table and show neither.
INSTANTIATE_TEST_SUITE_P(Levels, LevelPassedExtraTest,
                         testing::Values(PassCase{"Onboarding", 1, true, Extra::Neither},
                                         PassCase{"Level1", 1, false, Extra::UnlockScreen, 1},
                                         PassCase{"Level2", 2, false, Extra::Bar},
                                         PassCase{"Level3", 3, false, Extra::UnlockScreen, 2},
                                         PassCase{"Level4", 4, false, Extra::Bar},
                                         PassCase{"Level5", 5, false, Extra::Bar},
                                         PassCase{"Level25", 25, false, Extra::UnlockScreen, 7},
                                         PassCase{"Level26", 26, false, Extra::Neither},
                                         PassCase{"Level30", 30, false, Extra::Neither}),
                         [](const testing::TestParamInfo<PassCase>& info) {
                             // GoogleTest builds the test's name from this, so it must be unique
                             // within the table and made of letters, digits or underscores.
                             return info.param.name;
                         });

class UnlockScreenTest : public flow_test::RoundTest {
protected:
    game::UnlockedCharacterScreenUI& unlock() { return *ui().unlockedCharacterScreenUI; }
    // Empty when no button labelled NEXT is found on the screen, so the tests use it both to ask
    // whether the player could go on and to learn where to tap.
    std::optional<engine::Vector2> NextButton() {
        return sim::ScreenReader(world()).ButtonLabelled("NEXT");
    }
};

TEST_F(UnlockScreenTest, TheTeaserCoversTheButtonsThenTheRevealShowsTheModelUntilTheNextRound) {
    Start(3, true);
    core().LevelPassed();
    EXPECT_TRUE(NextButton()) << "the level-passed screen first";
    // Long enough for the teaser to come up but still short of the reveal, so no model exists yet.
    sim().StepSeconds(0.25f);
    EXPECT_TRUE(Shown(unlock().preUnlockCharacterScreenUI));
    EXPECT_FALSE(Shown(ui().levelPassedUI->levelPassedTab)) << "the teaser has the screen alone";
    EXPECT_FALSE(NextButton()) << "the teaser keeps the next round from starting";
    EXPECT_FALSE(unlock().CurrentCharacter());

    WaitUntil([&] { return static_cast<bool>(unlock().CurrentCharacter()); }, "the reveal", 3.0f);
    engine::Transform& model = unlock().CurrentCharacter()->transform();
    // The position, depth and turn below are local to this spawn point, so they hold wherever the
    // point stands.
    EXPECT_EQ(model.parent(), unlock().characterSpawnPoint.Get());
    EXPECT_FLOAT_EQ(model.localPosition().y, -0.5f);
    EXPECT_FLOAT_EQ(model.localPosition().z, -2.0f);
    EXPECT_NEAR(engine::EulerAngles(model.localRotation()).y, 200.0f, 0.01f);
    EXPECT_TRUE(scene().FindObjectOfType<game::Flash>()) << "the reveal flashes";
    EXPECT_FALSE(Shown(ui().levelPassedUI->levelPassedTab));
    EXPECT_TRUE(NextButton()) << "the reveal's own button";

    // A Ref turns false once its object is destroyed. Holding it here lets the later check see
    // that the model itself went, not just that CurrentCharacter changed.
    const engine::Ref<engine::GameObject> shown = unlock().CurrentCharacter();
    sim().StepSeconds(3.0f);
    EXPECT_EQ(unlock().CurrentCharacter(), shown) << "the model stays while the screen is up";

    // Looked up again and asserted, because the tap needs a real position and reading an empty
    // optional is undefined.
    const auto next = NextButton();
    ASSERT_TRUE(next);
    sim::Finger(world(), data().InpurMinFingerDistanceToMove()).Tap(*next);
    sim().StepFrames(2);
    EXPECT_EQ(data().Level(), 4);
    EXPECT_FALSE(shown) << "the next round takes the model away";
    EXPECT_FALSE(Shown(unlock().unlockedCharacterScteenUI));
}

TEST_F(UnlockScreenTest, ANewUnlockScreenTakesAwayTheModelOfTheLastOne) {
    Start(1, true);
    core().LevelPassed();
    WaitUntil([&] { return static_cast<bool>(unlock().CurrentCharacter()); }, "the reveal", 3.0f);
    const engine::Ref<engine::GameObject> first = unlock().CurrentCharacter();
    // Started again with no frame stepped in between, so the old model must be gone by the time
    // the call returns.
    unlock().ActivateTab();
    EXPECT_FALSE(first);
    EXPECT_TRUE(Shown(unlock().preUnlockCharacterScreenUI));
}

// ---- The next-character bar on the real canvas ----

struct BarCase {
    // A level and what the bar should show for it. The row at index k has k + 2 points, and plural
    // goes by the count after the arrival: "3" to "2" uses the plural text, "2" to "1" the
    // singular.
    int level;
    int row;
    // Points already lit before the arrival, and the one the arrival lights.
    int earlier;
    bool plural;
    const char* before;
    const char* after;
};

class NextCharacterBarTest : public ui_test::UiFixture {
protected:
    // The profile is stored before Build so that the canvas comes up at the wanted level. The flag
    // is cleared because onboarding shows no bar, even at level 1.
    void PassLevel(int level) {
        StoreProfile(level, 0);
        Build([](game::GameData& data) { data.isOnBoardingLevel = false; });
        ui().ShowNextSkinWinsBar();
    }
    game::NextCharacterBarUI& bar() { return *ui().nextCharacterBarUI; }
    std::vector<bool> RowsShown() {
        std::vector<bool> shown;
        for (const auto& row : bar().pointsBars)
            shown.push_back(row->gameObject().activeInHierarchy());
        return shown;
    }
    // A point counts as shown only if all its parents are active too, so every point of a hidden
    // row reads as dark.
    std::vector<bool> PointsShown(int row) {
        std::vector<bool> shown;
        for (const auto& point : bar().pointsBars[row]->points)
            shown.push_back(point->gameObject().activeInHierarchy());
        return shown;
    }
    float CountScale() { return bar().NeedWins()->transform().localScale().x; }
};

TEST_F(NextCharacterBarTest, EachRowHoldsOnePointMoreThanTheRowBefore) {
    PassLevel(2);
    ASSERT_EQ(bar().pointsBars.size(), 4u) << "gaps of 2 to 5 levels between unlocks";
    for (std::size_t k = 0; k < bar().pointsBars.size(); ++k)
        EXPECT_EQ(bar().pointsBars[k]->points.size(), k + 2) << "a point per win of the gap";
}

// Every level between two unlocks of the roster: once the bar has arrived, the points still
// dark are the wins its count says are left, and the row has a point for each win of the gap.
TEST_F(NextCharacterBarTest, TheDarkPointsAreTheWinsLeftInEveryGapOfTheRoster) {
    const std::vector<int> unlocks = game::GameData().skinUnlockOnLevel;
    // Starts at 2 because each turn looks back at the unlock before it, which makes the first gap
    // checked the one between entries 1 and 2.
    for (std::size_t i = 2; i < unlocks.size(); ++i) {
        // Only levels strictly between two unlocks, as an unlocking level shows the other screen.
        // For level 4, between the unlocks at 3 and 6, the row has three points; one is lit, two
        // are dark and the count reads "2".
        for (int level = unlocks[i - 1] + 1; level < unlocks[i]; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            PassLevel(level);
            ASSERT_TRUE(sim().StepUntil([&] { return bar().Settled(); }, 2.0f));
            // Stays at -1 if no row is active, which the assertion catches before the value is
            // used as an index.
            int rowShown = -1;
            for (std::size_t k = 0; k < bar().pointsBars.size(); ++k) {
                if (bar().pointsBars[k]->gameObject().activeInHierarchy())
                    rowShown = static_cast<int>(k);
            }
            ASSERT_GE(rowShown, 0) << "no row shown";
            const std::vector<bool> points = PointsShown(rowShown);
            const int dark = static_cast<int>(std::count(points.begin(), points.end(), false));
            EXPECT_EQ(static_cast<int>(points.size()), unlocks[i] - unlocks[i - 1]);
            EXPECT_EQ(std::to_string(dark), bar().NeedWins()->text);
            EXPECT_EQ(dark, unlocks[i] - level);
            // Every turn builds a canvas of its own, so the old one is cleared away first.
            scene().DestroyAll();
            Frames(1);
        }
    }
}

TEST_F(NextCharacterBarTest, TheCountDropsAndThePointLightsWhenTheTabArrives) {
    // Levels 4 and 5 share a row, so the second starts with the point that the first lit. Level 2
    // uses the shortest row, with two points.
    for (const BarCase& c : {BarCase{4, 1, 0, true, "3", "2"}, BarCase{5, 1, 1, false, "2", "1"},
                             BarCase{2, 0, 0, false, "2", "1"}}) {
        SCOPED_TRACE(c.level);
        PassLevel(c.level);
        std::vector<bool> rows(bar().pointsBars.size(), false);
        rows[c.row] = true;
        EXPECT_EQ(RowsShown(), rows);
        std::vector<bool> points(c.row + 2, false);
        for (int i = 0; i < c.earlier; ++i)
            points[i] = true;
        EXPECT_EQ(PointsShown(c.row), points);
        // Index 1 of both lists holds the plural form and index 0 the singular. Exactly one of
        // them may be visible.
        EXPECT_EQ(bar().NeedWins(), bar().needWin[c.plural ? 1 : 0]);
        EXPECT_EQ(bar().NeedWins()->text, c.before);
        EXPECT_EQ(bar().needWin[c.plural ? 0 : 1]->gameObject().activeInHierarchy(), false);
        EXPECT_TRUE(bar().newCharacterInXWins[c.plural ? 1 : 0]->activeInHierarchy());
        EXPECT_FALSE(bar().newCharacterInXWins[c.plural ? 0 : 1]->activeInHierarchy());

        ASSERT_TRUE(sim().StepUntil([&] { return bar().Settled(); }, 2.0f)) << "never arrived";
        EXPECT_EQ(bar().NeedWins()->text, c.after);
        // The arrival lights the point right after the earlier ones, so their number is also its
        // index.
        points[c.earlier] = true;
        EXPECT_EQ(PointsShown(c.row), points);

        // The next round's screen puts it all away.
        ui().ShowInGameUI();
        EXPECT_FALSE(bar().nextCharacterTab->activeInHierarchy());
        EXPECT_EQ(RowsShown(), std::vector<bool>(bar().pointsBars.size(), false));
        scene().DestroyAll();
        Frames(1);
    }
}

TEST_F(NextCharacterBarTest, ASecondArrivalRestartsThePulseFromTheRestingScale) {
    PassLevel(4);
    ASSERT_TRUE(sim().StepUntil([&] { return bar().Settled(); }, 2.0f));
    const float resting = bar().NeedLevelsTextDefaultScale().x;
    EXPECT_FLOAT_EQ(CountScale(), resting);

    bar().BarArrived();
    // The same wait is used after both arrivals. If the second one merely let the first swell run
    // on, the scale would be past its peak by the later check.
    Seconds(0.38f);
    EXPECT_GT(CountScale(), resting * 1.4f) << "near the peak of the swell";
    bar().BarArrived();
    EXPECT_LT(CountScale(), resting * 1.1f) << "back at the start of the swell";
    Seconds(0.38f);
    EXPECT_GT(CountScale(), resting * 1.4f) << "a whole new swell, not the rest of the old one";
    ASSERT_TRUE(sim().StepUntil([&] { return bar().Settled(); }, 1.0f));
    EXPECT_FLOAT_EQ(CountScale(), resting);
    // Level 4 goes from "3" to "2" at the bar's own arrival. The two further calls replay the
    // pulse but leave the count alone.
    EXPECT_EQ(bar().NeedWins()->text, "2") << "arriving again counts nothing twice";
}

}  // namespace
