#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace game {

class GameCore;
class GameData;
class PlayZone;

// The root of every level template: a chain of zones joined by bridges. It counts the hits each
// zone needs, spawns the boy, moves play from zone to zone and reports the end of the level.
class Level : public engine::Behaviour {
public:
    std::vector<float> zoneNeedBallsToHit{3, 3, 3};
    std::vector<float> zoneBallsHitted{0, 0, 0};
    int finalZone = 2;
    // The factor on the zones' need above the easy levels, as the level templates were balanced
    // with it: 1.1 rounded to float.
    double zoneNeedTuning = 1.10000002384186;
    // Zone 0 active in the template, the others inactive.
    std::vector<engine::Ref<engine::GameObject>> playZones;
    std::vector<engine::Ref<engine::Transform>> playerPos;
    // Bridge i leads from zone i to zone i + 1; all inactive in the template.
    std::vector<engine::Ref<engine::GameObject>> bridges;
    int currentZone = 0;
    int currentBridge = 0;
    engine::Prefab ball;
    engine::Ref<engine::Transform> onboardingBallSpawnPoint;

    void Awake() override;

    engine::Ref<PlayZone> CurrentPlayZone() const;
    engine::Ref<engine::Transform> CurrentPlayPos() const;
    bool isFinalZone() const { return currentZone + 1 >= finalZone; }
    // Whole hits the current zone still needs.
    int CurrentZoneNeedBalls() const;
    // Whole hits the current zone still needs beyond those bombs in flight will bring: the
    // hit that brings it from 1 to 0 makes the zone's completion certain.
    int CurrentZoneOpenNeed() const;
    engine::Ref<engine::Transform> OnBoardingBallSpawnPoint() const {
        return onboardingBallSpawnPoint;
    }

    float ZoneProgress() const;
    // Count a batted ball, or a bomb's extra ship hits, toward the current zone; true when the
    // zone's need is met. The round controller passes the zone then, before it scores the hit.
    [[nodiscard]] bool BallHitted();
    [[nodiscard]] bool BombExploaded(int shipHits);
    void SpawnNewBoy();
    void NextZone();
    void TargetsDrowned();
    void ZoneSpawned();
    void BridgeSpawned();
    void RemoveBridge();
    void BridgeRemoved();

private:
    void ZoneNeedsBallsToHitTune();
    void SpawnBoyAt(const engine::Vector3& position);
    bool ZoneTest() const;

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Transform> _transform;
};

}  // namespace game
