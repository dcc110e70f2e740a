#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "tests/support/EngineTest.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {
class Bridge;
class Level;
class PlayZone;
class Target;
}  // namespace game

namespace world_test {

// One island of a test level.
struct ZoneLayout {
    int ships = 1;
    float needBalls = 3;
    // Zone 0 is in play from the start, so it never rises.
    bool riseFromWater = true;
};

// Where the pieces of a test level stand: zone i is `kZoneSpacing` * i ahead of the first, its
// ships `kShipDistance` ahead of its player point, the bridge between two zones half-way.
inline constexpr float kZoneSpacing = 80.0f;
inline constexpr float kShipDistance = 35.0f;
inline constexpr float kPlayerHeight = 1.0f;
// The drift direction of every test ship; it sails in from 100 times this behind its place.
inline const engine::Vector3 kPushVector{0.05f, 0.0f, 0.0f};

// A headless world with the scene's singletons (hub, round controller, input, camera, spawner,
// sound player, ads, and the screens as far as the level's hand-offs reach them with the
// interface switched off) and a level made here. The character is a plain one (a body tagged
// "Boy", a bat on its own body), coins are small triggers and the sound player's clips are named
// after its fields. The round is not started: the tests drive the level and its parts.
class WorldTest : public testing_support::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    WorldTest();

    // Replaces the level in play by a fresh one of these zones, on the profile's `level`.
    // Creating it spawns the boy and starts the first zone's ships.
    game::Level& StartLevel(const std::vector<ZoneLayout>& zones, int level = 2);

    game::GameData& data() { return *data_; }
    game::AudioManager& audio();
    game::Level& level();
    game::PlayZone& zone(int index);
    // The zone's ships in scene order, while they exist.
    game::Target& ship(int zone, int index);
    game::Bridge& bridge(int index);
    engine::Transform& boy();

    // One-shots of this clip so far.
    int Plays(const game::AudioManager::Clip& clip);
    void Frames(int count, float seconds = kFrame);

private:
    engine::Ref<game::GameData> data_;
};

}  // namespace world_test
