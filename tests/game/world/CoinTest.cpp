/*
 * Lays coins on a lone bridge half and compares them, in laying order, with positions worked out
 * independently, then checks how a single coin grows and who may collect it. The layout tests
 * build a half with Spawner(), set the switches on data(), call SpawnCoins() and read the result
 * back through Coins(). Along() supplies the expected points. Switches must be set before
 * SpawnCoins(), and a forced draw must be seeded right before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/world/BridgeCoinSpawner.h"
#include "game/world/CoinBehavior.h"
#include "tests/game/world/WorldTest.h"

namespace {

using world_test::WorldTest;

// The default half: 35 long, coins 2 above its body.
const engine::Vector3 kCentre(0.0f, 1.0f, 50.0f);
// The ends lie half the length either side of the centre: 50 - 17.5 = 32.5 and 50 + 17.5 = 67.5.
const engine::Vector3 kStart(0.0f, 3.0f, 32.5f);
const engine::Vector3 kFinish(0.0f, 3.0f, 67.5f);

class CoinTest : public WorldTest {
protected:
    // A bridge half of its own, on a level of `level`.
    game::BridgeCoinSpawner& Spawner(int level) {
        StartLevel({{}}, level);
        engine::GameObject& half = sim().Create("Half", kCentre);
        auto& spawner = half.AddComponent<game::BridgeCoinSpawner>();
        spawner.bridgeBody = half.transform();
        // A new, empty parent for each call, so tests that loop over cases never count the coins
        // of an earlier case.
        spawner.coinsParent = sim().Create("Coins", {}, &half.transform()).transform();
        return spawner;
    }

    static std::vector<engine::Vector3> Coins(const game::BridgeCoinSpawner& spawner) {
        std::vector<engine::Vector3> coins;
        for (const engine::Transform* coin : spawner.coinsParent->children())
            coins.push_back(coin->position());
        return coins;
    }

    // The point at fraction `f` of the way from start to finish, shifted sideways by `x`:
    // Along(0.5f, 2) is (2, 3, 50).
    static engine::Vector3 Along(float f, float x = 0.0f) {
        return kStart + (kFinish - kStart) * f + engine::Vector3(x, 0.0f, 0.0f);
    }

    // Seeds the world so that the next two draws, a value and an index in 0..2, pass `wanted`.
    void SeedFor(const std::function<bool(float, int)>& wanted) {
        // The probe makes the draws in the order the spawner is expected to make them. Seeding the
        // world afresh then replays them, so any other draw before SpawnCoins() would shift the
        // sequence.
        for (std::uint32_t seed = 1; seed < 1000; ++seed) {
            engine::Random probe(seed);
            const float value = probe.Value();
            if (wanted(value, probe.Index(3))) {
                world().random().Seed(seed);
                return;
            }
        }
        FAIL() << "no seed";
    }
};

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_LT(engine::Distance(actual, expected), 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(CoinTest, OnTheFirstLevelLaysAStraightLineFromOneStepInToTheFinish) {
    for (bool newPattern : {true, false}) {
        SCOPED_TRACE(newPattern);
        game::BridgeCoinSpawner& spawner = Spawner(1);
        data().SetCoinSpawnNewPattern(newPattern);
        spawner.SpawnCoins();
        const std::vector<engine::Vector3> coins = Coins(spawner);
        const int n = static_cast<int>(coins.size());
        EXPECT_GE(n, data().spawnAmountOnPartOfBridgeMin);
        EXPECT_LE(n, data().spawnAmountOnPartOfBridgeMax);
        // With ten coins the first stands at 1/10, z = 36, and the last exactly on the finish.
        for (int i = 0; i < n; ++i)
            ExpectNear(coins[i], Along(static_cast<float>(i + 1) / static_cast<float>(n)));
        for (const engine::Transform* coin : spawner.coinsParent->children())
            ExpectNear(coin->up(), {0.0f, 1.0f, 0.0f});  // turned about the vertical only
    }
}

TEST_F(CoinTest, LaysRunsOfThreeOneLaneFurtherEachTimeWrappingAtTheEdges) {
    struct Case {
        int step;
        int firstLane;
        std::vector<int> lanes;
    };
    // The drawn index is not the lane number: index 0 starts in lane 2 when stepping down but in
    // lane 1 when stepping up. Stepping down wraps from 1 to 3, stepping up from 3 to 1.
    for (const Case& c : {
             Case{-1, 0, {2, 1, 3, 2}},
             Case{+1, 2, {3, 1, 2, 3}},
             Case{+1, 0, {1, 2, 3, 1}},
         }) {
        SCOPED_TRACE(testing::Message() << "from lane " << c.firstLane << " by " << c.step);
        game::BridgeCoinSpawner& spawner = Spawner(2);
        data().SetCoinSpawnNewPattern(true);
        SeedFor([&](float value, int lane) {
            return (value <= 0.5f ? -1 : 1) == c.step && lane == c.firstLane;
        });
        spawner.SpawnCoins();
        const std::vector<engine::Vector3> coins = Coins(spawner);
        // Four runs of three, one for each entry of `lanes`. A different count ends the test here,
        // before the loop can index past the coins.
        ASSERT_EQ(coins.size(), 12u);
        for (int j = 0; j < 12; ++j) {
            const float x = 2.0f * static_cast<float>(c.lanes[j / 3]) - 4.0f;  // -2, 0, 2
            // Counting from 0 puts the last coin at 11/12, one step short of the finish, unlike
            // the straight line.
            ExpectNear(coins[j], Along(static_cast<float>(j) / 12.0f, x));
        }
        EXPECT_EQ(coins.front().z, kStart.z) << "the lanes start level with the start point";
    }
}

TEST_F(CoinTest, LaysAWaveOfTwiceTheSineOrCosineOfTheCoinIndexOverTheWidth) {
    struct Case {
        bool sin;
        float firstX;
        float lastX;
    };
    for (const Case& c : {Case{true, 0.33f, 1.99f}, Case{false, 1.97f, -0.19f}}) {
        SCOPED_TRACE(c.sin ? "sine" : "cosine");
        game::BridgeCoinSpawner& spawner = Spawner(2);
        data().SetCoinSpawnNewPattern(false);
        // Equal bounds pin the drawn count to ten.
        data().spawnAmountOnPartOfBridgeMin = data().spawnAmountOnPartOfBridgeMax = 10;
        spawner.sin = c.sin;
        spawner.SpawnCoins();
        const std::vector<engine::Vector3> coins = Coins(spawner);
        ASSERT_EQ(coins.size(), 10u);
        for (int i = 1; i <= 10; ++i) {
            // The phase is in radians and starts at 1/6, not 0, so the first sine coin is already
            // off the middle: 2 * sin(1/6) = 0.33.
            const float phase = static_cast<float>(i) / 6.0f;
            const float x = 2.0f * (c.sin ? std::sin(phase) : std::cos(phase));
            ExpectNear(coins[i - 1], Along(static_cast<float>(i) / 10.0f, x));
        }
        // Literal values check the ends without relying on the formula above.
        EXPECT_NEAR(coins.front().x, c.firstX, 0.01f);
        EXPECT_NEAR(coins.back().x, c.lastX, 0.01f);
    }
}

TEST_F(CoinTest, LaysNoCoinsOutsideTheWideBridgeWalk) {
    struct Case {
        std::string cohort;
        bool thinBridge;
        bool coinsOnWideBridge;
    };
    // Each case departs in one switch from the setting that allows coins: no cohort, not thin,
    // coins on.
    for (const Case& c :
         {Case{"NoRunner", false, true}, Case{"", true, true}, Case{"", false, false}}) {
        SCOPED_TRACE(testing::Message() << "'" << c.cohort << "' thin " << c.thinBridge << " coins "
                                        << c.coinsOnWideBridge);
        // The two levels use different layouts, and both must stay empty.
        for (int level : {1, 2}) {
            game::BridgeCoinSpawner& spawner = Spawner(level);
            data().myCohort = c.cohort;
            data().DEBUG_thinBridge = c.thinBridge;
            data().DEBUG_coinsOnWideBridge = c.coinsOnWideBridge;
            spawner.SpawnCoins();
            EXPECT_TRUE(Coins(spawner).empty()) << "level " << level;
        }
    }
}

TEST_F(CoinTest, GrowsInFromNothingToItsOwnScale) {
    constexpr float kEighth = 0.125f;
    StartLevel({{}});
    Frames(1, kEighth);
    engine::GameObject& coin = scene().Instantiate(data().CoinPrefab(), {0, 2, 5}, {});
    const engine::Vector3 full(0.8f);  // the test coin's own scale
    // The first check runs before another frame is stepped, so a quarter of the scale is expected
    // straight after Instantiate(). Each eighth of a second adds another quarter, and the check
    // after the loop shows that growth stops at full size.
    for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_EQ(coin.transform().localScale(), full * f);
        Frames(1, kEighth);
    }
    EXPECT_EQ(coin.transform().localScale(), full);
}

TEST_F(CoinTest, IsCollectedByTheBoyOnly) {
    StartLevel({{}});
    const engine::Vector3 ahead = boy().position() + engine::Vector3(0.0f, 0.0f, 5.0f);
    const engine::Vector3 aside = ahead + engine::Vector3(10.0f, 0.0f, 0.0f);
    // Held as Refs because a Ref tests false once its object is destroyed, which is how the test
    // sees a collected coin.
    engine::Ref<engine::GameObject> forTheBoy = scene().Instantiate(data().CoinPrefab(), ahead, {});
    engine::Ref<engine::GameObject> forTheBall =
        scene().Instantiate(data().CoinPrefab(), aside, {});
    engine::GameObject& stray = sim().Create("Stray Ball", aside);
    stray.tag = "Ball";
    // Kinematic, so gravity does not pull the ball off the coin during the wait.
    stray.AddComponent<engine::Rigidbody>().isKinematic = true;
    stray.AddComponent<engine::SphereCollider>();
    Frames(40);
    // Counted after the ball has lain on its coin for 40 frames, so the one extra play below
    // belongs to the boy.
    const int collects = Plays(audio().coinCollect);
    ASSERT_TRUE(forTheBall);

    boy().SetPosition(ahead);
    Frames(2);
    EXPECT_FALSE(forTheBoy);
    EXPECT_EQ(Plays(audio().coinCollect), collects + 1);
    engine::Ref<engine::Transform> effect = boy().Find("Test Coin Pick");
    ASSERT_TRUE(effect) << "the pick-up effect rides with the boy";
    ExpectNear(effect->position(), ahead);
    EXPECT_TRUE(forTheBall);
}

}  // namespace
