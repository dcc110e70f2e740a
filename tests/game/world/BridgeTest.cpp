#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/world/Bridge.h"
#include "game/world/BridgeCoinSpawner.h"
#include "game/world/CoinBehavior.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/game/world/WorldTest.h"

namespace {

using world_test::WorldTest;

constexpr float kQuarter = 0.25f;

class BridgeTest : public WorldTest {
protected:
    BridgeTest() {
        // The new ships stay on their way, so nothing fires during the crossing.
        data().arrivalTimer = 100.0f;
    }

    // A two-zone level on the profile's `levelNumber`, its first zone just cleared, with the
    // boy `boyX` to the side; steps quarter-second frames until the next zone has risen and
    // switched the bridge on.
    game::Bridge& RaiseBridge(float boyX = 0.0f, int levelNumber = 2) {
        game::Level& level = StartLevel({{}, {}}, levelNumber);
        Frames(1, kQuarter);
        boy().SetPosition(boy().position() + engine::Vector3(boyX, 0.0f, 0.0f));
        level.TargetsDrowned();
        Frames(4, kQuarter);
        EXPECT_TRUE(level.bridges[0]->activeSelf());
        return bridge(0);
    }

    int Lines(const std::string& text) {
        const auto& lines = world().log().history();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.message.find(text) != std::string::npos;
        }));
    }
    // How often the round controller was asked to walk the boy over: it logs the cohort and
    // the two bridge switches each time.
    int Crossings() { return Lines(":False:False"); }

    enum class Pattern { None, Straight, Lanes, Wave };
    // Failures name the pattern rather than dumping its bytes.
    friend void PrintTo(Pattern pattern, std::ostream* out) {
        static const char* const kNames[] = {"none", "straight", "lanes", "wave"};
        *out << kNames[static_cast<int>(pattern)];
    }
    // Which layout the half's coins make: all on the half's middle line, a few lanes, or a wave
    // whose every coin stands at its own offset.
    static Pattern PatternOf(const engine::Transform& half) {
        const auto coins = half.gameObject().GetComponentsInChildren<game::CoinBehavior>();
        if (coins.empty()) return Pattern::None;
        const float middle = half.GetComponent<game::BridgeCoinSpawner>()->bridgeBody->position().x;
        std::set<float> offsets;
        for (const auto& coin : coins)
            offsets.insert(std::round((coin->transform().position().x - middle) * 1000.0f));
        if (offsets.size() == 1 && *offsets.begin() == 0.0f) return Pattern::Straight;
        return offsets.size() <= 3 ? Pattern::Lanes : Pattern::Wave;
    }

    int Coins(const engine::Transform& half) {
        return static_cast<int>(
            half.gameObject().GetComponentsInChildren<game::CoinBehavior>().size());
    }
};

TEST_F(BridgeTest, RisesLinedUpWithTheBoyThenLowersOneHalfAfterTheOther) {
    game::Bridge& span = RaiseBridge(2.5f);
    const engine::Transform& halfOne = *span.bridgePartOne;
    const engine::Transform& halfTwo = *span.bridgePartTwo;
    const engine::Vector3 rest(2.5f, 0.0f, 0.5f * world_test::kZoneSpacing);
    const int falls = Plays(audio().bridgeFall);
    const engine::Vector3 halfOneStart = halfOne.localPosition();
    EXPECT_EQ(span.transform().position(), rest + span.startPosModifier);
    EXPECT_EQ(span.transform().localScale(), engine::Vector3(1.0f)) << "a wide bridge";

    Frames(4, kQuarter);  // 1 s
    EXPECT_EQ(span.transform().position(), rest);
    EXPECT_NE(halfOne.localPosition(), halfOneStart) << "the first half started in the same frame";

    Frames(3, kQuarter);
    EXPECT_EQ(halfOne.localPosition(), engine::Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(Crossings(), 0);
    Frames(1, kQuarter);  // 2 s: the first half has landed
    EXPECT_EQ(halfOne.localRotation(), engine::Quaternion());
    EXPECT_EQ(Plays(audio().bridgeFall), falls + 1);
    EXPECT_EQ(Crossings(), 1);
    EXPECT_TRUE(ship(1, 0).gameObject().activeSelf()) << "the new ships sail in";
    EXPECT_GT(Coins(halfOne), 0);
    EXPECT_EQ(Coins(halfTwo), 0);

    const engine::Vector3 halfTwoStart = halfTwo.localPosition();
    Frames(3, kQuarter);
    EXPECT_EQ(halfTwo.localPosition(), halfTwoStart) << "the pause between the halves";
    Frames(1, kQuarter);  // 3 s
    EXPECT_NE(halfTwo.localPosition(), halfTwoStart);
    Frames(4, kQuarter);  // 4 s: the second half has landed
    EXPECT_EQ(halfTwo.localPosition(), engine::Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(halfTwo.localRotation(), engine::Quaternion());
    EXPECT_EQ(Plays(audio().bridgeFall), falls + 2);
    EXPECT_GT(Coins(halfTwo), 0);
    EXPECT_EQ(Crossings(), 1) << "only the first half sends the boy over";
}

TEST_F(BridgeTest, AFrameLongerThanTheRiseEndsItAndStartsTheFirstHalfInTheSameFrame) {
    game::Level& level = StartLevel({{}, {}});
    Frames(1, kQuarter);
    bridge(0).moveUpTimer = 0.3f;
    level.TargetsDrowned();
    Frames(4, kQuarter);
    ASSERT_TRUE(level.bridges[0]->activeSelf());
    const engine::Vector3 halfStart = bridge(0).bridgePartOne->localPosition();
    Frames(1, 1.0f / 3.0f);
    EXPECT_EQ(bridge(0).transform().position().y, 0.0f);
    EXPECT_NE(bridge(0).bridgePartOne->localPosition(), halfStart);
}

TEST_F(BridgeTest, IsThinAndBareForTheNoRunnerCohortAndTheThinDebugBridge) {
    struct Case {
        std::string cohort;
        bool thinBridge;
        bool coinsOnWideBridge;
        float widthScale;
        bool coins;
        bool batFrozen;
    };
    for (const Case& c : {
             Case{"", false, true, 1.0f, true, false},
             Case{"NoRunner", false, true, 0.65f, false, true},
             Case{"", true, true, 0.65f, false, true},
             Case{"", false, false, 1.0f, false, true},
         }) {
        SCOPED_TRACE(testing::Message() << "'" << c.cohort << "' thin " << c.thinBridge << " coins "
                                        << c.coinsOnWideBridge);
        data().myCohort = c.cohort;
        data().DEBUG_thinBridge = c.thinBridge;
        data().DEBUG_coinsOnWideBridge = c.coinsOnWideBridge;
        const int frozenBefore = Lines("freezeBit");
        game::Bridge& span = RaiseBridge();
        Frames(16, kQuarter);
        EXPECT_EQ(span.transform().localScale(), engine::Vector3(c.widthScale, 1.0f, 1.0f));
        EXPECT_EQ(Coins(*span.bridgePartOne) > 0, c.coins);
        EXPECT_EQ(Coins(*span.bridgePartTwo) > 0, c.coins);
        EXPECT_EQ(Lines("freezeBit") > frozenBefore, c.batFrozen);
    }
}

// From level 2 each bridge draws, as it rises, the one pattern both its halves lay; the first
// level lays its straight line whatever the draw.
TEST_F(BridgeTest, EachBridgeDrawsTheCoinPatternOfBothItsHalvesFromLevelTwoOn) {
    for (int levelNumber : {1, 2, 7}) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        std::set<Pattern> laid;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            world().random().Seed(seed);
            // The bridge before left the wave drawn: only a new draw brings the lanes.
            data().SetCoinSpawnNewPattern(false);
            game::Bridge& span = RaiseBridge(0.0f, levelNumber);
            const Pattern drawn = levelNumber == 1               ? Pattern::Straight
                                  : data().CoinSpawnNewPattern() ? Pattern::Lanes
                                                                 : Pattern::Wave;
            // Each half is read in the frame it lands, before the running boy takes a coin.
            Frames(8, kQuarter);
            EXPECT_EQ(PatternOf(*span.bridgePartOne), drawn);
            Frames(8, kQuarter);
            EXPECT_EQ(PatternOf(*span.bridgePartTwo), drawn);
            laid.insert(drawn);
        }
        const std::set<Pattern> expected = levelNumber == 1
                                               ? std::set{Pattern::Straight}
                                               : std::set{Pattern::Lanes, Pattern::Wave};
        EXPECT_EQ(laid, expected) << "the draw is made anew for every bridge";
    }
}

TEST_F(BridgeTest, SlidesAwayWhenTheBoyHasCrossedAndARepeatedRemovalStartsOverFromItsPlace) {
    game::Bridge& span = RaiseBridge();
    const engine::Vector3 rest = span.transform().position() - span.startPosModifier;
    ASSERT_TRUE(sim().StepUntil([&] { return data().BoyIsPlaying(); }, 6.0f))
        << "the boy arrives and the crossed bridge is asked to leave";
    Frames(2, kQuarter);
    EXPECT_NE(span.transform().position(), rest);

    span.RemoveBridge();
    EXPECT_EQ(span.transform().position(), rest);
    Frames(3, kQuarter);
    EXPECT_TRUE(span.gameObject().activeSelf());
    EXPECT_TRUE(level().playZones[0]->activeSelf());
    Frames(1, kQuarter);
    EXPECT_FALSE(span.gameObject().activeSelf());
    EXPECT_FALSE(level().playZones[0]->activeSelf());
}

}  // namespace
