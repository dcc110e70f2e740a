#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/BuildScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/player/Boy.h"
#include "game/ui/GameUI.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "sdk/publisher/PublisherSdk.h"
#include "tests/support/EngineTest.h"

namespace flow_test {

// The real scene, offline, with the profile chosen by the test: Start() runs the first frame,
// in which the round controller sets up the profile's level.
class RoundTest : public testing_support::EngineTest {
protected:
    RoundTest() { content::BuildScene(world(), {}); }

    void Start(int level, bool onboardingPassed) {
        data().SetOnBoardingPassed(onboardingPassed);
        data().SetLevel(level);
        sim().StepFrames(1);
    }
    // A normal level in play: set up, its first ships in place, play pressed.
    void Play(int level = 2) {
        Start(level, true);
        WaitUntil([&] { return data().targetsReadyToShot; }, "the ships are in place");
        input().PlayButtonPressed();
    }
    // As the balls would: the zone's hits, the completing ball's arrival, and every ship of the
    // zone going down under the hits it was sent.
    void PassZone() {
        WaitUntil([&] { return data().targetsReadyToShot; }, "the zone's ships are in place");
        const int need = level().CurrentZoneNeedBalls();
        for (int hit = 0; hit < need; ++hit)
            core().BallHit(theBoy().transform().position());
        const std::vector<engine::Ref<game::Target>> ships =
            level().CurrentPlayZone()->aliveTargets();
        core().LastBallHitted();
        for (const auto& ship : ships) {
            if (ship) ship->KillTarget();
        }
    }

    void WaitUntil(const std::function<bool()>& done, const char* what, float seconds = 20) {
        if (!sim().StepUntil(done, seconds)) ADD_FAILURE() << "never happened: " << what;
    }

    game::GameData& data() { return *scene().FindObjectOfType<game::GameData>(); }
    game::GameCore& core() { return *scene().FindObjectOfType<game::GameCore>(); }
    game::GameInput& input() { return *scene().FindObjectOfType<game::GameInput>(); }
    game::BallSpawner& spawner() { return *data().BallSpawner(); }
    game::AudioManager& audio() { return *data().AudioManager(); }
    game::GameUI& ui() { return *scene().FindObjectOfType<game::GameUI>(); }
    game::GameCamera& camera() { return *scene().FindObjectOfType<game::GameCamera>(); }
    game::Level& level() { return *data().CurrentLevel(); }
    game::Boy& theBoy() { return *data().Boy(); }
    sdk::PublisherSdk& publisher() { return world().Service<sdk::PublisherSdk>(); }

    engine::NullAudioBackend& sounds() {
        return dynamic_cast<engine::NullAudioBackend&>(
            world().Service<engine::AudioSystem>().backend());
    }
    // The clips played from the `first` play on, by name.
    std::vector<std::string> SoundsSince(std::size_t first) {
        std::vector<std::string> names;
        for (std::size_t i = first; i < sounds().plays().size(); ++i)
            names.push_back(sounds().plays()[i].clip->name());
        return names;
    }
    int Taps() { return sounds().CountOf(audio().tap->name()); }
    static bool Shown(const engine::Ref<engine::GameObject>& panel) {
        return panel && panel->activeInHierarchy();
    }
    std::size_t LogLines(const std::string& text) { return world().log().CountContaining(text); }
    // Balls and bombs in the scene, flying either way.
    std::size_t BallsInScene() { return scene().FindObjectsOfType<game::Ball>().size(); }
};

}  // namespace flow_test
