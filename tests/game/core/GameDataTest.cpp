/*
 * Checks what the hub derives from its fields, its level and the world's random numbers against
 * small tables and draws made by hand. The tests work on the extra hub that HubTest adds beside
 * the built scene, so they see the constructor's tunables until they overwrite them. Most set
 * fields and read the answer back at once, while the last one moves the world's clock between its
 * reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "content/BuildScene.h"
#include "tests/game/core/HubTest.h"

namespace {

using game_test::HubTest;

class GameDataTest : public HubTest {};

TEST_F(GameDataTest, TheConsoleIndicesWrapIntoTheirLists) {
    game::GameData& data = this->data();
    // The three lengths share no factor, so an index wrapped by the wrong list shows: 7 must
    // become 1, 7 and 2.
    data.levels.resize(3);
    data.inGamePlayers.resize(8);
    data.DEBUG_ballPrefabsList.resize(5);
    struct Row {
        int value;
        int env, boy, ball;  // wrapped by 3, 8 and 5 entries
    } rows[] = {
        {-1, 2, 7, 4}, {7, 1, 7, 2},  {3, 0, 3, 3},       {8, 2, 0, 3},
        {0, 0, 0, 0},  {-7, 2, 1, 3}, {1000001, 2, 1, 1},
    };
    // Negative values count back from the end: -7 gives 2 of 3 (-7 + 9), 1 of 8 (-7 + 8) and 3 of
    // 5 (-7 + 10). A bare % would leave -1, -7 and -2, which index nothing.
    for (const Row& row : rows) {
        SCOPED_TRACE("value " + std::to_string(row.value));
        data.SetDEBUG_envIndex(row.value);
        data.SetDEBUG_boyIndex(row.value);
        data.SetDEBUG_ballIndex(row.value);
        EXPECT_EQ(data.DEBUG_envIndex(), row.env);
        EXPECT_EQ(data.DEBUG_boyIndex(), row.boy);
        EXPECT_EQ(data.DEBUG_ballIndex(), row.ball);
    }
}

TEST_F(GameDataTest, TheFirstLevelGivesMoreLives) {
    EXPECT_EQ(AtLevel(1).BoyBasicLifes(), 5);
    EXPECT_EQ(AtLevel(2).BoyBasicLifes(), 3);
    EXPECT_EQ(AtLevel(60).BoyBasicLifes(), 3);
}

TEST_F(GameDataTest, RandomDrawsStayInTheirRangesAndReachTheirEnds) {
    game::GameData& data = this->data();
    struct Draw {
        const char* name;
        std::function<float()> draw;
        float least, most;
    } draws[] = {
        {"BallSpawnRandomTimer", [&] { return data.BallSpawnRandomTimer(); }, 0.3f, 1},
        {"BallRandomNearBoySpeed", [&] { return data.BallRandomNearBoySpeed(); }, 13, 17},
        {"RandomBallStartPushForce", [&] { return data.RandomBallStartPushForce(); }, 5, 5},
        {"BallSpawnRandomWidth", [&] { return data.BallSpawnRandomWidth(); }, 3, 3},
        {"RandomBallBounceWeakForce", [&] { return data.RandomBallBounceWeakForce(); }, 5, 5},
    };
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.name);
        // Each extreme starts at the opposite end of the range, so the first draw replaces both or
        // equals them.
        float lowest = draw.most, highest = draw.least;
        for (int i = 0; i < 2000; ++i) {
            float value = draw.draw();
            ASSERT_GE(value, draw.least);
            ASSERT_LE(value, draw.most);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // The draws must come within 1% of the span of each end: for 0.3 to 1 that is 0.007. With
        // uniform draws, 2000 of them miss such a strip about twice in a billion runs. The added
        // 1e-6 lets the strict comparison hold where both ends are equal and the span is 0.
        EXPECT_LT(lowest - draw.least, (draw.most - draw.least) * 0.01f + 1e-6f);
        EXPECT_LT(draw.most - highest, (draw.most - draw.least) * 0.01f + 1e-6f);
    }

    std::set<int> amounts, coins;
    std::set<float> signs;
    for (int i = 0; i < 500; ++i) {
        amounts.insert(data.SequentialShotRandomAmount());
        coins.insert(data.RandomCoinSpawnAmountOnPartOfBridge());
        signs.insert(data.RandomSign());
    }
    // Comparing whole sets checks both ways: a value outside the list fails, and so does a listed
    // value that 500 draws never gave.
    EXPECT_EQ(amounts, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(coins, (std::set<int>{7, 8, 9, 10}));
    EXPECT_EQ(signs, (std::set<float>{-1, 1}));
    EXPECT_EQ(data.CoinSpawnNewPatternSectionCoinsAmountOverall(), 12);
}

TEST_F(GameDataTest, RandomVectorComponentsAreNeverBetweenMinusAndPlusAHalf) {
    std::set<float> signs[3];
    for (int i = 0; i < 1000; ++i) {
        engine::Vector3 vector = data().RandomVector();
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(std::fabs(vector[axis]), 0.5f) << "axis " << axis;
            ASSERT_LE(std::fabs(vector[axis]), 1.0f) << "axis " << axis;
            signs[axis].insert(std::copysign(1.0f, vector[axis]));
        }
    }
    for (const auto& axisSigns : signs)
        EXPECT_EQ(axisSigns.size(), 2u);
}

TEST_F(GameDataTest, RandomVectorDrawsMagnitudeThenSignForXThenYThenZ) {
    // The same seed and the same scene (its build may draw too), then drawn by hand.
    sim::SimWorld twin;
    content::BuildScene(twin.world(), {});
    engine::Vector3 expected;
    for (int axis = 0; axis < 3; ++axis) {
        // The magnitude is drawn in a statement of its own because C++ does not fix which operand
        // of a product is evaluated first, and the order of the draws is what this test pins down.
        float magnitude = twin.world().random().Range(0.5f, 1);
        expected[axis] = magnitude * static_cast<float>(twin.world().random().Sign());
    }
    EXPECT_EQ(data().RandomVector(), expected);
}

TEST_F(GameDataTest, TheThinBridgeWalkComesWithTheCohortOrEitherSwitch) {
    struct Row {
        const char* cohort;
        bool coinsOnWideBridge, thinBridge;
        float walk;
    } rows[] = {
        {"", true, false, 2.5f},
        {"NoRunner", true, false, 4},
        {"", false, false, 4},
        {"", true, true, 4},
    };
    game::GameData& data = this->data();
    // Set apart from the 2.5 of the first row, so the result tells which of the two timers was
    // chosen.
    data.boyMoveToNextZoneTimerNoRunner = 4;
    for (const Row& row : rows) {
        data.myCohort = row.cohort;
        data.DEBUG_coinsOnWideBridge = row.coinsOnWideBridge;
        data.DEBUG_thinBridge = row.thinBridge;
        EXPECT_EQ(data.BoyMoveToNextZoneTimer(), row.walk)
            << "cohort \"" << row.cohort << "\", coins " << row.coinsOnWideBridge << ", thin "
            << row.thinBridge;
    }
}

// The rewarded video's 30-second rule counts the time the game has run: a clock that jumps an
// hour (a machine woken from sleep, a clock set forward) moves it by one capped frame at most.
TEST_F(GameDataTest, TheRewardedVideosTimeRuleCountsTheGamesRunTimeNotAClockThatJumps) {
    const float rule = data().rewardedTimer;
    world().Step(3600.0f);
    sim().StepSeconds(5.0f);
    EXPECT_FALSE(data().IsTimePassToShowRV()) << "5 s of play and a jump are not 30 s";
    // Together with the 5 seconds above, this makes up the whole rule without help from the jump.
    sim().StepSeconds(rule - 5.0f);
    EXPECT_TRUE(data().IsTimePassToShowRV());

    // Showing a video starts the count again, so the time played before it no longer helps and a
    // full rule must be played.
    data().RewardedVideoShown();
    world().Step(3600.0f);
    EXPECT_FALSE(data().IsTimePassToShowRV());
    sim().StepSeconds(rule);
    EXPECT_TRUE(data().IsTimePassToShowRV());
}

}  // namespace
