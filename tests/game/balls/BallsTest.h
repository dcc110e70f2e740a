#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "tests/support/EngineTest.h"

#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/core/GameData.h"

namespace game {
class Boy;
class Level;
class PlayZone;
class Target;
}  // namespace game

namespace balls_test {

// The shape of the small level a test plays in: one zone of ships 30 units ahead of the boy,
// or two zones joined by a bridge.
struct TestLevelShape {
    std::vector<float> shipXs{-8, 0, 8};
    int need = 3;
    int finalZone = 1;
    // The profile's level and whether it is the onboarding one.
    int level = 2;
    bool onboarding = false;
};

// Switched on by the round controller at game over: records the reason of death at that moment,
// so a test can tell whether it was written before or after the game-over logic.
class GameOverProbe : public engine::Behaviour {
public:
    void OnEnable() override;
    std::vector<std::string> reasonsSeen;
};

// A headless world with the scene's singletons (hub, round controller, input, camera, screens
// with just the panels a game over needs, spawner, sound player, ads), a test character whose
// thin bat stands 1.2 units in front of him, test balls and bombs, and a small level.
class BallsTest : public testing_support::EngineTest {
protected:
    BallsTest();

    // Builds the level, lets its ships sail in and waits until they may shoot.
    void StartLevel(const TestLevelShape& shape = {});

    game::GameData& data() { return *data_; }
    game::BallSpawner& spawner() { return *spawner_; }
    game::Level& level();
    game::PlayZone& zone();
    game::Boy& boy();
    std::vector<game::Target*> ships();
    engine::Transform& cannonOf(game::Target& ship);
    engine::Rigidbody& batBody();
    GameOverProbe& gameOverProbe() { return *probe_; }
    // One-shots played of the clip of this name.
    int SoundCount(const std::string& clip);

    // A ball or bomb placed by hand: launched at the boy like a ship's shot, or left alone
    // (no launch) to fly with the velocity the test gives it.
    enum class Launch { AtBoy, None };
    game::Ball& PlaceBall(const engine::Vector3& position, Launch launch = Launch::AtBoy,
                          bool bomb = false);
    // Bats the ball as if the bat had just left it flying with `velocity`.
    void BatWith(game::Ball& ball, const engine::Vector3& velocity);

    // Frames until `done` holds (at most 10 s); fails the test if it never does.
    void StepUntil(const std::function<bool()>& done, const char* what, float maxSeconds = 10);

    static float Speed(const game::Ball& ball) { return glm::length(ball._rigidbody->velocity()); }

private:
    engine::Prefab LevelPrefab(const TestLevelShape& shape);

    engine::Prefab ballPrefab_;
    engine::Prefab bombPrefab_;
    engine::Ref<game::GameData> data_;
    engine::Ref<game::BallSpawner> spawner_;
    engine::Ref<GameOverProbe> probe_;
    engine::Prefab characterPrefab_;
};

}  // namespace balls_test
