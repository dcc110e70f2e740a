#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "content/BuildScene.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "sim/AutoplayBot.h"
#include "sim/Finger.h"
#include "tests/support/EngineTest.h"

namespace e2e_test {

// The whole game, headless, in this process: the real scene and the autoplay bot at the
// pointer, stepped at 1/60 s.
class PlayTest : public testing_support::EngineTest {
protected:
    using Screen = sim::AutoplayBot::Screen;

    explicit PlayTest(const sim::SimOptions& options = {}) : EngineTest(options) {}

    // Builds the scene on a fresh profile (the onboarding level first), or with the onboarding
    // behind the player and the profile at `level`; the bot plays as `player`.
    void Open(std::optional<int> level = std::nullopt, sim::Player player = sim::Player::Skilled,
              std::uint32_t seed = 1) {
        content::BuildScene(world(), {});
        data_ = scene().FindObjectOfType<game::GameData>();
        if (level) {
            data().SetOnBoardingPassed(true);
            data().SetLevel(*level);
        }
        bot_.emplace(world(), player, seed);
    }

    game::GameData& data() { return *data_; }
    sim::AutoplayBot& bot() { return *bot_; }
    game::Boy& boy() { return *data().Boy(); }

    // The bot plays until `done` holds, for at most `seconds` of frames.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = sim().host().FramesIn(seconds); frame > 0; --frame) {
            bot().Act();
            if (done()) return true;
            sim().StepFrames(1);
        }
        bot().Act();
        return done();
    }
    bool PlayUntilScreen(Screen screen, float seconds) {
        return PlayUntil([&] { return bot().screen() == screen; }, seconds);
    }

    // Balls and bombs from now on fly straight at the boy, none aimed to miss.
    void AimEveryBallAtTheBoy() {
        data().ballSpawnMinWidth = data().ballSpawnMaxWidth = 0;
        data().ballSpawnMissWidthChance = 0;
    }

    // A player who drags until the boy faces the boats' way no more: his bat hangs behind him,
    // and whatever comes meets his body. Then the finger lifts.
    void TurnHisBack() {
        sim::Finger finger(world(), data().InpurMinFingerDistanceToMove());
        for (int frame = 0; frame < 240; ++frame) {
            const float facing = engine::EulerAngles(boy().transform().rotation()).y;
            if (facing > 160.0f && facing < 200.0f) break;
            finger.Steer(sim::Drag::Right);
            sim().StepFrames(1);
        }
        finger.Lift();
        sim().StepFrames(1);
        const float facing = engine::EulerAngles(boy().transform().rotation()).y;
        ASSERT_TRUE(facing > 160.0f && facing < 200.0f) << "the boy never turned round";
    }

private:
    engine::Ref<game::GameData> data_;
    std::optional<sim::AutoplayBot> bot_;
};

}  // namespace e2e_test
