#pragma once

#include <optional>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GameCore;
class GameData;

// One ship: it sails in, is the launch point of the balls fired at the boy and the goal of the
// balls he bats back. It keeps a true count of the hits it still needs and a predicted count
// that drops as soon as a ball is sent its way; masts break and fires light as it is hit.
class Target : public engine::Behaviour {
public:
    // m/s along the push vector at which a ship sets out toward its place.
    float pushPowerMin = 5.0f;
    float pushPowerMax = 10.0f;
    // s a ship drifts after arriving.
    double driftSeconds = 60.0;
    // A ship starts this many push vectors away from its place and sails in along it.
    float arrivalDistance = 100.0f;
    // m above the hull where a sinking ship's splash rises.
    float splashHeight = 0.4f;
    // A broken mast drops at mastFallSpeed (m/s), thrown forward or back at mastThrowSpeed
    // (m/s) with a tumble of mastSpin, and is gone after mastLifetime seconds.
    float mastFallSpeed = 15.0f;
    float mastThrowSpeed = 20.0f;
    float mastSpin = 10.0f;
    float mastLifetime = 2.0f;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // The cannons: at least one.
    std::vector<engine::Ref<engine::Transform>> ballSpawnPositions;
    engine::Vector3 pushVector{0.0f};
    engine::Ref<engine::GameObject> burnFire1;
    engine::Ref<engine::GameObject> burnFire2;
    engine::Ref<engine::GameObject> burnFire3;
    // Children of the ship with their colliders off and kinematic bodies; null once broken off.
    engine::Ref<engine::GameObject> mast1;
    engine::Ref<engine::GameObject> mast2;
    engine::Ref<engine::GameObject> mast3;

    void Awake() override;
    void Start() override;

    engine::Ref<engine::Transform> RandomSpawnPoint();
    int NeedHitsToDie() const { return needHitsToDie; }
    // Sets both the true and the predicted count.
    void SetNeedHitsToDie(int hits);
    int predictedNeedHits() const { return predictedNeedHits_; }
    int fireHits() const { return fireHits_; }
    // The hits a bomb on its way here will credit the zone when it lands, beyond its own.
    int PromisedBombHits() const;

    void ArriveAnimation();
    void SetAsAGoal();
    void SetAsAGoalForBomb();
    void ProcessHit();
    void PerfectHit();
    void BombHit();
    void KillTarget();

private:
    engine::Routine Arrival();
    void StartPush();
    void StopMovement();
    engine::Routine StopMovementDelayed();
    void Burn();
    void BreakDown();
    void BreakMast(engine::Ref<engine::GameObject>& mast);
    engine::Routine Sinking();

    int needHitsToDie = 0;
    int fireHits_ = 0;
    int predictedNeedHits_ = 0;
    // The hits a bomb sent here answers for: those no ball was already bringing.
    std::optional<int> bombShipHits_;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Transform> _transform;
    engine::RoutineHandle sinkingRoutine_;
};

}  // namespace game
