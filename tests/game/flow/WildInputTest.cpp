#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "tests/game/flow/RoundTest.h"

namespace {

using flow_test::RoundTest;

// A hundred thousand taps and drags, with buttons pressed at random, over minutes of play
// through zone changes, game overs and new rounds: nothing may throw, and every round the
// buttons start must play.
TEST_F(RoundTest, WildInputThroughManyRoundsBreaksNothing) {
    Start(2, true);
    std::mt19937 draw(7);
    auto Chance = [&](double p) { return std::bernoulli_distribution(p)(draw); };
    const float width = static_cast<float>(world().screen().width());
    const float height = static_cast<float>(world().screen().height());
    // Fingers also slide off the screen's edges.
    auto Anywhere = [&] {
        return engine::Vector2(std::uniform_real_distribution<float>(-0.2f, 1.2f)(draw) * width,
                               std::uniform_real_distribution<float>(-0.2f, 1.2f)(draw) * height);
    };
    const std::vector<std::function<void()>> buttons = {
        [&] { input().PlayButtonPressed(); },
        [&] { input().RestartButtonPressed(); },
        [&] { input().NextLevelButtonPressed(); },
        [&] { input().SettingsButtonPressed(); },
        [&] { input().SkipButton(); },
        [&] { input().RewardedVideoButton(); },
        [&] { input().UnlockCharacterButtonPressed(); },
    };

    constexpr int kEvents = 100000;
    int presses = 0;
    int events = 0;
    for (int frame = 0; frame < 60 * 180 || events < kEvents; ++frame) {
        engine::Input& pointer = world().input();
        // Several events a frame, as a hand sliding fast gives them; presses and releases now
        // and then among the moves.
        for (int event = std::uniform_int_distribution<int>(0, 16)(draw); event > 0; --event) {
            if (Chance(0.08)) {
                pointer.PointerPressed(Anywhere());
            } else if (Chance(0.08)) {
                pointer.PointerReleased(Anywhere());
            } else {
                pointer.PointerMoved(Anywhere());
            }
            ++events;
        }
        if (Chance(0.004)) {
            buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(draw)]();
            ++presses;
        }
        sim().StepFrames(1);
        ASSERT_EQ(world().caughtErrors(), 0) << LastLogLines();
        // Whatever happened, the profile's level stays a level and time runs at most at 1.
        ASSERT_GE(data().Level(), 1);
        ASSERT_LE(world().time().timeScale(), 1.0f);
    }
    EXPECT_GT(presses, 20);
    EXPECT_GT(data().Session(), 5);

    // The controls still answer: a fresh round takes a drag.
    input().RestartButtonPressed();
    world().input().PointerReleased({0, 0});
    sim().StepFrames(1);
    world().input().PointerPressed({0.5f * width, 0.3f * height});
    sim().StepFrames(1);
    const float x = theBoy().transform().position().x;
    world().input().PointerMoved({0.8f * width, 0.3f * height});
    sim().StepFrames(3);
    EXPECT_GT(theBoy().transform().position().x, x);
}

}  // namespace
