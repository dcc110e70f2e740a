#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace game {

class GameCore;
class GameData;
class Target;

// One island of a level with the ships that attack the boy there. It rises from the water when
// switched on, brings its ships in, shares the zone's needed hits among them and tells the level
// when the last ship has sunk.
class PlayZone : public engine::Behaviour {
public:
    // m from its place where a rising zone starts, and the s its rise takes.
    engine::Vector3 underWaterPosModifier{0, -24, 0};
    float moveUpTimer = 1.0f;
    // s between two ships of the zone setting out.
    double shipSpawnInterval = 0.5;
    bool riseFromWater = true;
    // The zone's ships in scene order; at run time only the ships that may still be sent a ball.
    std::vector<engine::Ref<Target>> targets;

    void OnEnable() override;

    // The list itself, not a copy.
    std::vector<engine::Ref<Target>>& Targets() { return targets; }
    // A uniformly drawn open ship, or null when there is none; each read draws again.
    engine::Ref<Target> RandomTarget();
    const std::vector<engine::Ref<Target>>& aliveTargets() const { return aliveTargets_; }
    // Hits that bombs in flight to this zone's ships will credit when they land.
    int PromisedBombHits() const;

    void SpawnTargets();
    void CalculateAmountOfHitsForTargetsToDie();
    void RemoveTarget(Target& target);
    void TargetSpawned(Target& target);
    void TargetDrowned(Target& target);
    void KillTargets();

private:
    engine::Routine Rise();
    engine::Routine SpawnTargetsRoutine();

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 startPosition{0.0f};
    std::vector<engine::Ref<Target>> aliveTargets_;
    std::vector<engine::Ref<Target>> notSpawnedTargets_;
    engine::RoutineHandle riseRoutine_;
};

}  // namespace game
