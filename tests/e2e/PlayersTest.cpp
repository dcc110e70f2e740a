// The bot's three players, watched through the pointer events the game receives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "sim/AutoplayRun.h"
#include "sim/MashingHand.h"
#include "tests/e2e/PlayTest.h"

namespace {

using e2e_test::PlayTest;

// One press-to-lift of the pointer during play, in frames and shares of the screen's width.
struct Stroke {
    int pressFrame = 0;
    int liftFrame = 0;
    float pressX = 0.0f;
    float liftX = 0.0f;
};

class PlayersTest : public PlayTest {
protected:
    // Plays up to `seconds` while the round goes on and returns the strokes made.
    std::vector<Stroke> StrokesIn(float seconds) {
        std::vector<Stroke> strokes;
        bool down = false;
        const float width = static_cast<float>(world().screen().width());
        const int frames = sim().host().FramesIn(seconds);
        for (int frame = 0; frame < frames; ++frame) {
            bot().Act();
            if (bot().screen() != Screen::Playing) break;
            sim().StepFrames(1);
            const engine::Input& input = world().input();
            const float x = input.pointerPosition().x / width;
            if (input.PointerDown()) {
                strokes.push_back({frame, -1, x, x});
                down = true;
            }
            if (input.PointerUp() && down) {
                strokes.back().liftFrame = frame;
                strokes.back().liftX = x;
                down = false;
            }
        }
        // A stroke cut off by the end of the look or of the round tells nothing of its hold.
        if (down) strokes.pop_back();
        return strokes;
    }
};

class MashingSeeds : public PlayersTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(MashingSeeds, TheHandStrokesWithinItsRangesAndAlternates) {
    using Hand = sim::MashingHand;
    constexpr float kFrame = 1.0f / 60.0f;
    Open(3, sim::Player::Mash, GetParam());
    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 5));
    const std::vector<Stroke> strokes = StrokesIn(20);
    ASSERT_GE(strokes.size(), 10u) << "a stroke every half second or so";
    float shortest = 1.0f;
    float longest = 0.0f;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Stroke& stroke = strokes[i];
        SCOPED_TRACE(i);
        const float hold = (stroke.liftFrame - stroke.pressFrame) * kFrame;
        EXPECT_GE(hold, Hand::kShortestHold - kFrame);
        EXPECT_LE(hold, Hand::kLongestHold + kFrame);
        const float length = stroke.liftX - stroke.pressX;
        EXPECT_GE(std::abs(length), Hand::kShortestStroke - 0.001f);
        EXPECT_LE(std::abs(length), Hand::kLongestStroke + 0.001f);
        shortest = std::min(shortest, std::abs(length));
        longest = std::max(longest, std::abs(length));
        if (i == 0) continue;
        const Stroke& last = strokes[i - 1];
        EXPECT_NE(length > 0.0f, last.liftX - last.pressX > 0.0f) << "the other way each time";
        const float pause = (stroke.pressFrame - last.liftFrame) * kFrame;
        EXPECT_GE(pause, Hand::kShortestPause - kFrame);
        EXPECT_LE(pause, Hand::kLongestPause + 2 * kFrame);
    }
    EXPECT_GT(longest - shortest, 0.1f) << "lengths drawn over the range, not one length";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MashingSeeds, testing::Values(1u, 2u, 77u));

class IdleLevels : public PlayersTest, public testing::WithParamInterface<int> {};

TEST_P(IdleLevels, TheIdlePlayerStartsTheRoundAndNeverDrags) {
    Open(GetParam(), sim::Player::Idle);
    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 5)) << "it pressed play";
    const float start = world().time().unscaledTime();
    EXPECT_TRUE(StrokesIn(30).empty());
    EXPECT_GT(world().time().unscaledTime() - start, 5.0f) << "the round went on without it";
}

INSTANTIATE_TEST_SUITE_P(Levels, IdleLevels, testing::Values(1, 5, 20));

// Balls that all miss never end the round: the run gives up after its three minutes of play,
// counts the round as failed and stops.
TEST_F(PlayersTest, ARoundNotOverInThreeMinutesOfPlayTimesOutAsAFailure) {
    Open(2, sim::Player::Idle);
    data().ballSpawnMissWidthChance = 1;
    sim::HeadlessAutoplayHost host(sim().host());
    sim::AutoplayRun run(world(), host, sim::Player::Idle);
    const sim::AutoplaySummary summary = run.Play(1, sim::AutoplayRun::FrameLimitFor(3));
    EXPECT_TRUE(summary.finished);
    EXPECT_EQ(summary.timeOuts, 1);
    EXPECT_EQ(summary.levelsPassed, 0);
    EXPECT_EQ(summary.rounds, 1);
    EXPECT_NEAR(summary.playSeconds, sim::AutoplayRun::kMostSecondsPerRound, 0.05);
    EXPECT_EQ(summary.Json()["player"], "idle");
}

}  // namespace
