// A long stretch of reckless touching: wild taps and drags, many presses in one frame, fingers
// on the screen through every transition, mixed with real play so that rounds keep ending.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/runtime/World.h"
#include "sim/ScreenReader.h"
#include "tests/e2e/PlayTest.h"

namespace {

using e2e_test::PlayTest;

class WildInputTest : public PlayTest {
protected:
    // Somewhere on the screen, the edges included.
    engine::Vector2 AnyPoint() {
        std::uniform_real_distribution<float> x(0.0f, static_cast<float>(world().screen().width()));
        std::uniform_real_distribution<float> y(0.0f,
                                                static_cast<float>(world().screen().height()));
        return {x(touches), y(touches)};
    }

    // A few pointer events of any kind in any order, as a flailing hand gives them.
    void Flail() {
        engine::Input& input = world().input();
        const int events = std::uniform_int_distribution<int>(0, 5)(touches);
        for (int event = 0; event < events; ++event) {
            switch (std::uniform_int_distribution<int>(0, 5)(touches)) {
                case 0:
                    input.PointerPressed(AnyPoint());
                    break;
                case 1:
                case 2:
                    input.PointerMoved(AnyPoint());
                    break;
                case 3:
                    input.PointerReleased(AnyPoint());
                    break;
                case 4: {
                    const engine::Vector2 point = AnyPoint();
                    input.PointerPressed(point);
                    input.PointerReleased(point);
                    break;
                }
                default:
                    TapSomeButton();
                    break;
            }
        }
    }

    // Whatever the screens offer, hit it: the round's buttons and the ones around them.
    void TapSomeButton() {
        static const char* const labels[] = {
            "PLAY",    "NEXT",        "RESTART",  "CLOSE",
            "SKIP",    "NO ADS",      "BUY",      "RESTORE PURCHASES",
            "PRIVACY", "WATCH VIDEO", "CLOSE AD", "SKIP VIDEO"};
        const char* label =
            labels[std::uniform_int_distribution<std::size_t>(0, std::size(labels) - 1)(touches)];
        if (auto point = sim::ScreenReader(world()).ButtonLabelled(label)) {
            world().input().PointerPressed(*point);
            world().input().PointerReleased(*point);
        }
    }

    std::mt19937 touches{20261223};
};

TEST_F(WildInputTest, ThousandsOfRecklessTouchesThroughManyRoundsBreakNothing) {
    Open();
    // The privacy button opens no real browser here.
    world().platform().browser().SetLauncher("true");
    // One life a round and every ball at the boy, so that rounds end often.
    data().boyBasicLifes = 1;
    data().boyBasicLifesLvl1 = 1;
    AimEveryBallAtTheBoy();

    constexpr int kFrames = 24000;
    int levelsPassed = 0;
    int gameOvers = 0;
    Screen seen = bot().screen();
    bool wild = true;
    int stretch = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (--stretch <= 0) {
            wild = !wild;
            stretch = std::uniform_int_distribution<int>(30, 400)(touches);
        }
        bot().Act();
        // Between plays (a zone cleared, the walk over a bridge, every screen) the hand never
        // rests.
        if (wild || !data().boyIsPlaying) Flail();
        if (bot().screen() != seen) {
            // A lost round ends on the continue offer or, without one, on the game-over screen.
            const bool skippedContinue = seen == Screen::Continue;
            seen = bot().screen();
            if (seen == Screen::LevelPassed) ++levelsPassed;
            if (seen == Screen::Continue || (seen == Screen::GameOver && !skippedContinue))
                ++gameOvers;
        }
        sim().StepFrames(1);
        ASSERT_EQ(world().caughtErrors(), 0) << "at frame " << frame << "\n" << LastLogLines();
    }
    EXPECT_GE(levelsPassed + gameOvers, 10) << "the touching kept the game from moving on";
    EXPECT_GE(levelsPassed, 2);
    EXPECT_GE(gameOvers, 2);
}

}  // namespace
