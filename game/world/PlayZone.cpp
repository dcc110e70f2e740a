#include "game/world/PlayZone.h"

#include <algorithm>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/world/Level.h"
#include "game/world/Target.h"

namespace game {

namespace {
// Removes `target`, and any ship that is already gone; returns whether anything was removed.
bool RemoveShip(std::vector<engine::Ref<Target>>& ships, const Target& target) {
    return std::erase_if(ships, [&](const engine::Ref<Target>& ship) {
               return !ship || ship == &target;
           }) > 0;
}
}  // namespace

void PlayZone::OnEnable() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    _transform = transform();
    aliveTargets_ = targets;
    if (!riseFromWater) {
        SpawnTargets();
        return;
    }
    startPosition = _transform->position();
    _transform->SetPosition(startPosition + underWaterPosModifier);
    riseRoutine_ = StartRoutine(Rise());
}

// The ships wait for the bridge to this zone, which the level raises once the zone is up.
engine::Routine PlayZone::Rise() {
    const engine::Vector3 underWater = _transform->position();
    float t = 0.0f;
    while (t < moveUpTimer) {
        _transform->SetPosition(
            engine::Lerp(underWater, startPosition, engine::InverseLerp(0.0f, moveUpTimer, t)));
        t += time().deltaTime();
        co_await engine::NextFrame();
    }
    _transform->SetPosition(startPosition);
    gameData->CurrentLevel()->ZoneSpawned();
}

engine::Ref<Target> PlayZone::RandomTarget() {
    if (targets.empty()) return {};
    return targets[random().Index(static_cast<int>(targets.size()))];
}

int PlayZone::PromisedBombHits() const {
    int promised = 0;
    for (const engine::Ref<Target>& ship : aliveTargets_) {
        if (ship) promised += ship->PromisedBombHits();
    }
    return promised;
}

void PlayZone::SpawnTargets() {
    notSpawnedTargets_ = targets;
    StartRoutine(SpawnTargetsRoutine());
}

engine::Routine PlayZone::SpawnTargetsRoutine() {
    // The count is read again before every ship.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        targets[i]->gameObject().SetActive(true);
        targets[i]->ArriveAnimation();
        co_await engine::Seconds(shipSpawnInterval);
    }
    CalculateAmountOfHitsForTargetsToDie();
}

// The leading ships get an equal share; the last one also takes the remainder.
void PlayZone::CalculateAmountOfHitsForTargetsToDie() {
    if (targets.empty()) return;
    int total = gameData->CurrentLevel()->CurrentZoneNeedBalls();
    const int share = total / static_cast<int>(targets.size());
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) {
        targets[i]->SetNeedHitsToDie(share);
        total -= share;
    }
    targets.back()->SetNeedHitsToDie(total);
}

void PlayZone::RemoveTarget(Target& target) {
    std::erase_if(targets, [&](const engine::Ref<Target>& ship) { return ship == &target; });
}

void PlayZone::TargetSpawned(Target& target) {
    if (RemoveShip(notSpawnedTargets_, target) && notSpawnedTargets_.empty()) {
        gameCore->TargetsOnPosition();
    }
}

void PlayZone::TargetDrowned(Target& target) {
    if (RemoveShip(aliveTargets_, target) && aliveTargets_.empty()) {
        gameData->CurrentLevel()->TargetsDrowned();
    }
}

// Nothing to do at once: each ship sinks when its own hits have arrived.
void PlayZone::KillTargets() {}

}  // namespace game
