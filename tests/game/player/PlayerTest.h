#pragma once

#include <string>

#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/player/Perfect.h"
#include "game/world/Level.h"
#include "tests/support/EngineTest.h"

namespace player_test {

// The bat's springs as the game's characters have them: a stiff one at the handle and a
// softer one at the middle.
inline constexpr float kHandleSpring = 500.0f;
inline constexpr float kMiddleSpring = 150.0f;
inline constexpr float kSpringTolerance = 0.05f;
// Where the level puts the boy, and the next zone's player point.
inline constexpr engine::Vector3 kFirstPlayerPoint{0, 1, 0};
inline constexpr engine::Vector3 kNextPlayerPoint{0, 1, 20};
// The camera's framings, as offsets from the character root; not round numbers, so that a blend
// which misses its end by a rounding shows.
inline constexpr engine::Vector3 kStartPosition{0, 3.7f, -8.7f};
inline constexpr engine::Vector3 kBridgePosition{0, 12.1f, -14.3f};
inline constexpr engine::Vector3 kStartRotation{25, 0, 0};
inline constexpr engine::Vector3 kBridgeRotation{40, 10, 0};
inline constexpr engine::Vector3 kDeathRotation{70, 350, 0};

inline constexpr const char* kPerfectBurst = "Perfect Burst";
inline constexpr const char* kLostStreakBurst = "Lost Streak Burst";

// A headless world with the scene's singletons (hub, round controller, input, camera, screens
// with a flash, spawner, sound player, ads) and a test character built like the game's: the boy
// at hip height with his bat 2.1 units in front of him on two springs and a character joint,
// the sweet spot on the bat's outer third, the four streak groups and two bursts. Level 2 of the
// profile, the boy in play. StartLevel places him on a two-point level.
class PlayerTest : public testing_support::EngineTest {
protected:
    PlayerTest();

    // Builds the level, which spawns the boy; one frame lets every Start run.
    game::Boy& StartLevel();

    game::GameData& data() { return *data_; }
    game::GameCore& core() { return *core_; }
    game::GameCamera& camera() { return *camera_; }
    engine::Camera& cameraLens();
    game::BallSpawner& spawner() { return *spawner_; }
    game::Level& level();
    game::Boy& boy();
    engine::Rigidbody& boyBody();
    engine::Rigidbody& batBody();
    game::Perfect& streak();
    engine::Transform& sweetSpot();

    // A static trigger on the island's side, tagged "BorderLeft" or "BorderRight".
    engine::BoxCollider& Border(const std::string& tag, const engine::Vector3& position);
    // A ball that moves only where the test puts it.
    game::Ball& PlaceBall(const engine::Vector3& position);

    int SoundCount(const std::string& clip);
    // Every end of a power-up signals the round controller, which plays this sound.
    int PowerUpOverCount() { return SoundCount("power up over"); }
    // Bursts of the streak visuals spawned so far (they stay, as their templates would remove
    // themselves in the game).
    int BurstCount(const std::string& name);
    int LiveObjectsNamed(const std::string& name);

private:
    engine::Ref<game::GameData> data_;
    engine::Ref<game::GameCore> core_;
    engine::Ref<game::GameCamera> camera_;
    engine::Ref<game::BallSpawner> spawner_;
    engine::Prefab levelPrefab_;
    engine::Prefab ballPrefab_;
};

}  // namespace player_test
