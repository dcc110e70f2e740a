/*
 * Checks how the level number, the player's cohort and the console switches together decide ball
 * speed, shot rate, level layout and special shots. Most tests put the hub on a level through
 * AtLevel, which also clears the onboarding flag, and compare its answers with a table. The cohort
 * tests cover where the cohort comes from, when it is fixed and what depends on it. Shots with a
 * guaranteed first occurrence share one parameterized test, because asking for a shot also uses up
 * the guarantee.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/publisher/PublisherSdk.h"
#include "tests/game/core/HubTest.h"

namespace {

using game_test::HubTest;

class DifficultyTest : public HubTest {};

// The curves add 0.05 per level above 5: level 10 gives 1.25. Speed stops at 1.5 from level 15 on;
// the rate reaches 2 at level 25, then gains 0.02 per level up to 2.5 at level 50. The cohort's
// steps change at 10, 20, 30, 40 and 50 instead.
TEST_F(DifficultyTest, FactorsFollowTheCurvesOrTheCohortsStepTables) {
    struct Row {
        int level;
        float speedCurve, rateCurve, speedStep, rateStep;
    } rows[] = {
        {6, 1.05f, 1.05f, 1, 1},        {8, 1.15f, 1.15f, 1, 1},      {9, 1.2f, 1.2f, 1, 1},
        {10, 1.25f, 1.25f, 1.1f, 1.2f}, {15, 1.5f, 1.5f, 1.1f, 1.2f}, {20, 1.5f, 1.75f, 1.2f, 1.4f},
        {25, 1.5f, 2, 1.2f, 1.4f},      {30, 1.5f, 2.1f, 1.3f, 1.6f}, {40, 1.5f, 2.3f, 1.4f, 1.8f},
        {50, 1.5f, 2.5f, 1.5f, 2},      {51, 1.5f, 2.5f, 1.5f, 2},    {900, 1.5f, 2.5f, 1.5f, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        game::GameData& data = AtLevel(row.level);
        // Emptied in each pass, since the previous row left the hub in the experiment's cohort.
        data.myCohort = "";
        EXPECT_FLOAT_EQ(data.SpeedModifierCalculated(), row.speedCurve);
        EXPECT_FLOAT_EQ(data.RateModifierCalculated(), row.rateCurve);
        EXPECT_FLOAT_EQ(data.SpeedFactorInUse(), row.speedCurve);
        EXPECT_FLOAT_EQ(data.RateFactorInUse(), row.rateCurve);
        data.myCohort = "HardnessExperiment";
        EXPECT_FLOAT_EQ(data.SpeedModifierCalculated(), row.speedStep);
        EXPECT_FLOAT_EQ(data.RateModifierCalculated(), row.rateStep);
    }
    // Level 900 lies far beyond the last change in either table and still has to be answered
    // without a warning.
    EXPECT_EQ(world().log().Count(engine::LogLevel::Warning), 0u);
}

// Both slopes meet here: 1 + 0.05 * 20 and 2 + 0.02 * 0 give 2. Level 25 is compared exactly,
// while level 24 is allowed float rounding.
TEST_F(DifficultyTest, LevelTwentyFiveTakesExactlyTheFirstRateCapFromTheSecondSegment) {
    EXPECT_EQ(AtLevel(25).RateModifierCalculated(), 2.0f);
    EXPECT_FLOAT_EQ(AtLevel(24).RateModifierCalculated(), 1.95f) << "still on the first segment";
}

// Onboarding outranks the level, as level 30 shows with 0.5. Otherwise levels 1 to 5 have factors
// of their own, and speed and rate share them.
TEST_F(DifficultyTest, EasyLevelsAndTheOnboardingLevelUseTheirOwnFactorForBoth) {
    struct Row {
        int level;
        bool onboarding;
        float factor;
    } rows[] = {
        {1, true, 0.5f},  {30, true, 0.5f}, {1, false, 0.6f}, {2, false, 0.7f},
        {3, false, 0.8f}, {4, false, 0.9f}, {5, false, 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + (row.onboarding ? " onboarding" : ""));
        game::GameData& data = AtLevel(row.level);
        // Has to follow AtLevel, which sets the flag to false.
        data.isOnBoardingLevel = row.onboarding;
        data.myCohort = "HardnessExperiment";  // its step tables serve only above the easy levels
        EXPECT_EQ(data.SpeedFactorInUse(), row.factor);
        EXPECT_EQ(data.RateFactorInUse(), row.factor);
    }
    EXPECT_TRUE(AtLevel(5).isEasyLevel());
    EXPECT_FALSE(AtLevel(6).isEasyLevel());
    EXPECT_TRUE(AtLevel(3).isEasyLevel2Stages());
    EXPECT_FALSE(AtLevel(4).isEasyLevel2Stages());
}

// At level 30 this cohort would get 1.3 for speed and 1.6 for rate. Each freeze replaces its own
// factor, so the rate still shows 1.6 until it is frozen too.
TEST_F(DifficultyTest, TheConsolesFrozenFactorsOverrideCurveAndCohort) {
    game::GameData& data = AtLevel(30);
    data.myCohort = "HardnessExperiment";
    data.DEBUG_freezeBallSpeed = true;
    data.DEBUG_ballSpeed = 3;
    EXPECT_EQ(data.SpeedFactorInUse(), 3);
    EXPECT_FLOAT_EQ(data.RateFactorInUse(), 1.6f) << "only the speed is frozen";
    data.DEBUG_freezeBallRate = true;
    data.DEBUG_ballRate = 0.25f;
    EXPECT_EQ(data.RateFactorInUse(), 0.25f);
}

// A range of levels, both ends included, that share one position in data.levels.
struct LayoutRow {
    int firstLevel, lastLevel, index;
};

// From 10 to 39 the index is level / 5 in whole numbers, so 35 to 39 give 7. From 40 on it changes
// every three levels, (level - 40) / 3, and wraps at eight: 64 gives 8, which is 0 again, and 67
// gives 1.
TEST_F(DifficultyTest, LayoutPositionsWithEightLayoutsAndFiveEasyOnes) {
    const LayoutRow rows[] = {
        {6, 9, 1},   {10, 14, 2}, {15, 19, 3}, {20, 24, 4}, {25, 29, 5}, {30, 34, 6},
        {35, 39, 7}, {40, 42, 0}, {43, 45, 1}, {61, 63, 7}, {64, 66, 0}, {67, 67, 1},
    };
    // Walks through whole ranges, so that an error of one level at either border is caught.
    for (const LayoutRow& row : rows) {
        for (int level = row.firstLevel; level <= row.lastLevel; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            game::GameData& data = AtLevel(level);
            EXPECT_EQ(data.CurrentLevelPrefab().name(), data.levels[row.index].name());
            EXPECT_EQ(data.DEBUG_envIndex(), row.index);
        }
    }
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(AtLevel(level).CurrentEasyLevelPrefab().name(),
                  "Easy Level " + std::to_string(level));
    }
}

// The index is taken modulo the list's length. With three layouts level 15 gives 3, which wraps to
// 0, and level 20 gives 4, which wraps to 1; with four easy ones level 5 wraps to the first.
TEST_F(DifficultyTest, LayoutsWrapRoundShorterLists) {
    game::GameData& data = this->data();
    data.levels.resize(3);  // "Level Day", "Level Sunset", "Level Jungle"
    data.easyLevels.resize(4);
    struct Row {
        int level;
        const char* layout;
    } rows[] = {
        {6, "Level Sunset"}, {10, "Level Jungle"}, {15, "Level Day"}, {20, "Level Sunset"},
        {40, "Level Day"},   {43, "Level Sunset"}, {49, "Level Day"}, {1, "Easy Level 1"},
        {4, "Easy Level 4"}, {5, "Easy Level 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // The returned reference is not needed: it is the same hub that data already names.
        AtLevel(row.level);
        const engine::Prefab& layout =
            data.isEasyLevel() ? data.CurrentEasyLevelPrefab() : data.CurrentLevelPrefab();
        EXPECT_EQ(layout.name(), row.layout);
    }
}

// While frozen, even the getter for easy levels picks from levels by the console's index, so level
// 2 and level 45 get the same layout.
TEST_F(DifficultyTest, AFrozenEnvironmentIndexPicksFromLevelsForEveryLevel) {
    game::GameData& data = AtLevel(2);
    data.SetDEBUG_envIndex(6);
    data.DEBUG_freezeEnvIndex = true;
    EXPECT_EQ(data.CurrentEasyLevelPrefab().name(), "Level Lava");
    EXPECT_EQ(AtLevel(45).CurrentLevelPrefab().name(), "Level Lava");
    EXPECT_EQ(data.DEBUG_envIndex(), 6);
}

// Bombs and sequences follow one rule with their own start level, flag and chance.
struct ShotKind {
    const char* name;
    int startLevel;
    // True while the guaranteed first shot is still to come; cleared by the call that delivers it.
    bool game::GameData::*firstOwed;
    float game::GameData::*chance;
    // Not a plain query: at the start level it spends the guarantee. The const member below asks
    // without spending it.
    bool (game::GameData::*decide)();
    bool (game::GameData::*guaranteed)() const;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter, so it must stay
// in the namespace of ShotKind.
void PrintTo(const ShotKind& kind, std::ostream* out) {
    *out << kind.name;
}

class FirstShotTest : public HubTest, public testing::WithParamInterface<ShotKind> {};

// The names become part of the test names, so they must be unique and contain only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FirstShotTest,
    testing::Values(ShotKind{"Bomb", 5, &game::GameData::firstBombSpawn,
                             &game::GameData::bombSpawnChance, &game::GameData::isBombShot,
                             &game::GameData::FirstBombGuaranteed},
                    ShotKind{"Sequence", 15, &game::GameData::firstSeqeantialShot,
                             &game::GameData::sequentialShotChance,
                             &game::GameData::isSequentialShot,
                             &game::GameData::FirstSequenceGuaranteed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(FirstShotTest, TheFirstShotAtTheStartLevelIsCertainOncePerRun) {
    const ShotKind& kind = GetParam();
    game::GameData& data = this->data();
    auto decide = [&] { return (data.*kind.decide)(); };
    auto guaranteed = [&] { return (data.*kind.guaranteed)(); };

    // A chance of 1 makes the refusal before the start level meaningful; the chance of 0 further
    // down leaves the guarantee as the sole reason for a shot.
    data.*kind.chance = 1;
    AtLevel(kind.startLevel - 1);
    EXPECT_FALSE(guaranteed());
    EXPECT_FALSE(decide()) << "never before the start level, whatever the chance";
    data.*kind.chance = 0;
    AtLevel(kind.startLevel + 1);
    EXPECT_FALSE(guaranteed());
    EXPECT_FALSE(decide()) << "only the start level owes the first one";
    // Asking on the levels around the start level must not use up the guarantee.
    EXPECT_TRUE(data.*kind.firstOwed);

    AtLevel(kind.startLevel);
    EXPECT_TRUE(guaranteed());
    EXPECT_TRUE(decide());
    EXPECT_FALSE(data.*kind.firstOwed);
    EXPECT_FALSE(guaranteed());
    // A restart of the level owes nothing more: only chance, here none.
    AtLevel(kind.startLevel);
    for (int shot = 0; shot < 50; ++shot)
        EXPECT_FALSE(decide());
    // Shows that the refusals above came from the chance and not from a block on later shots.
    data.*kind.chance = 1;
    EXPECT_TRUE(decide());
}

TEST_F(DifficultyTest, ChanceDecidesLaterShots) {
    // Past both start levels, 5 and 15, so no guaranteed shot enters the count.
    game::GameData& data = AtLevel(16);
    int bombs = 0, sequences = 0;
    for (int shot = 0; shot < 4000; ++shot) {
        bombs += data.isBombShot();
        sequences += data.isSequentialShot();
    }
    // About 400 bombs and 200 sequences are expected. The tolerances are a little over four
    // standard deviations, so chance alone will hardly break them.
    EXPECT_NEAR(bombs / 4000.0, 0.1, 0.02);
    EXPECT_NEAR(sequences / 4000.0, 0.05, 0.015);
}

// The round controller refreshes the cohort on its first frame and reads it afterwards.
TEST_F(DifficultyTest, TheCohortInTheOrderOfANormalStart) {
    // Offline the scene's cohort counts and nothing is stored. Online the first read gives and
    // stores "NoRunner" whatever the scene and publisher say, and after the second refresh the
    // publisher's cohort counts.
    struct Row {
        bool online;
        const char* sceneCohort;
        const char* publisherCohort;
        const char* cohort;      // what MyCohort returns from the first read on
        const char* stored;      // the persistent setting afterwards; "" when never written
        float levelTenSpeed;     // the step table only for "HardnessExperiment"
        bool rounded;            // "Voxel" plays the rounded characters
        const char* afterReset;  // MyCohort after the console's data reset refreshes it
    } rows[] = {
        {false, "", "", "", "", 1.25f, false, ""},
        {false, "HardnessExperiment", "Voxel", "HardnessExperiment", "", 1.1f, false,
         "HardnessExperiment"},
        {false, "Voxel", "", "Voxel", "", 1.25f, true, "Voxel"},
        {true, "HardnessExperiment", "HardnessExperiment", "NoRunner", "NoRunner", 1.25f, false,
         "HardnessExperiment"},
        {true, "", "Voxel", "NoRunner", "NoRunner", 1.25f, false, "Voxel"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.online ? "online" : "offline") + ", scene \"" +
                     row.sceneCohort + "\", publisher \"" + row.publisherCohort + "\"");
        // A world of its own for each row, because a cohort fixed or stored by one row would
        // change the next.
        sim::SimWorld fresh;
        content::BuildScene(fresh.world(), {row.sceneCohort});
        fresh.world().Service<sdk::PublisherSdk>().SetPlayerCohort(row.publisherCohort);
        fresh.world().platform().network().SetReachable(row.online);
        game::GameData& data = *fresh.scene().FindObjectOfType<game::GameData>();
        engine::Settings& settings = fresh.world().platform().settings();

        // The publisher's cohort and the network state have to be in place before this refresh and
        // the first read.
        data.UpdateCohort();
        EXPECT_EQ(data.MyCohort(), row.cohort);
        EXPECT_EQ(data.MyCohort(), row.cohort) << "it stays for the run";
        // Checked apart from the text, since an empty string alone would not show whether the key
        // had been written.
        EXPECT_EQ(settings.HasKey("myCohortKey"), *row.stored != '\0');
        EXPECT_EQ(settings.GetString("myCohortKey"), row.stored);
        // At level 10 the curve gives 1.25 and the step table 1.1, so the speed reveals which one
        // is in use. Onboarding must be off, or it would force 0.5.
        data.SetLevel(10);
        data.isOnBoardingLevel = false;
        EXPECT_FLOAT_EQ(data.SpeedFactorInUse(), row.levelTenSpeed);
        EXPECT_EQ(data.CurrentPlayer().name(),
                  row.rounded ? "Character Coco Rounded" : "Character Coco");
        // Set away from the ordinary 2.5, so the result shows which of the two timers was taken.
        data.boyMoveToNextZoneTimerNoRunner = 4;
        EXPECT_EQ(data.BoyMoveToNextZoneTimer(), std::string(row.cohort) == "NoRunner" ? 4 : 2.5f)
            << "\"NoRunner\" walks the thin bridge";

        data.UpdateCohort();  // the console's data reset
        EXPECT_EQ(data.MyCohort(), row.afterReset);
        EXPECT_EQ(fresh.world().caughtErrors(), 0);
    }
}

// A read while offline does not fix the cohort for good. The first read online replaces it, and
// from then on losing the connection changes nothing.
TEST_F(DifficultyTest, GoingOnlineLaterFixesTheCohortAtTheNextRead) {
    data().myCohort = "Voxel";
    data().UpdateCohort();
    EXPECT_EQ(data().MyCohort(), "Voxel");
    SetOnline(true);
    EXPECT_EQ(data().MyCohort(), "NoRunner");
    SetOnline(false);
    EXPECT_EQ(data().MyCohort(), "NoRunner");
}

}  // namespace
