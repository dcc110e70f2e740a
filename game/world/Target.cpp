#include "game/world/Target.h"

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"

namespace game {

namespace {
const engine::Vector3 kUp(0.0f, 1.0f, 0.0f);
const engine::Vector3 kForward(0.0f, 0.0f, 1.0f);

void SwitchOn(const engine::Ref<engine::GameObject>& fire) {
    if (fire) fire->SetActive(true);
}
}  // namespace

void Target::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    _transform = transform();
}

// A drifting ship would leave the picture in the end.
void Target::Start() {
    StartRoutine(StopMovementDelayed());
}

engine::Routine Target::StopMovementDelayed() {
    co_await engine::Seconds(driftSeconds);
    StopMovement();
}

void Target::StopMovement() {
    _rigidbody->SetVelocity(engine::Vector3(0.0f));
}

engine::Ref<engine::Transform> Target::RandomSpawnPoint() {
    return ballSpawnPositions.at(random().Index(static_cast<int>(ballSpawnPositions.size())));
}

void Target::SetNeedHitsToDie(int hits) {
    needHitsToDie = hits;
    predictedNeedHits_ = hits;
}

void Target::ArriveAnimation() {
    gameData = FindObjectOfType<GameData>();
    StartRoutine(Arrival());
}

// Each ship ends up shifted sideways by the boy's x, so the fleet lines up in front of him.
engine::Routine Target::Arrival() {
    _transform = transform();
    float t = 0.0f;
    const engine::Vector3 place = _transform->position();
    const engine::Vector3 end =
        place + engine::Vector3(gameData->Boy()->transform().position().x, 0.0f, 0.0f);
    const engine::Vector3 start = place - arrivalDistance * pushVector;
    const float duration = gameData->ArrivalTimer();
    do {
        t += time().deltaTime();
        _transform->SetPosition(engine::Lerp(start, end, engine::InverseLerp(0.0f, duration, t)));
        co_await engine::NextFrame();
    } while (t < duration);
    StartPush();
    gameData->CurrentLevel()->CurrentPlayZone()->TargetSpawned(*this);
}

void Target::StartPush() {
    _rigidbody->SetVelocity(_rigidbody->velocity() +
                            pushVector * random().Range(pushPowerMin, pushPowerMax));
}

void Target::SetAsAGoal() {
    predictedNeedHits_ -= 1;
    if (predictedNeedHits_ <= 0) gameData->CurrentLevel()->CurrentPlayZone()->RemoveTarget(*this);
}

void Target::SetAsAGoalForBomb() {
    // The balls already sent here were counted when they were batted; the bomb answers for the
    // rest only, or the zone would be credited their hits twice and finish with a ship afloat.
    bombShipHits_ = predictedNeedHits_;
    predictedNeedHits_ = 0;
    gameData->CurrentLevel()->CurrentPlayZone()->RemoveTarget(*this);
}

int Target::PromisedBombHits() const {
    return bombShipHits_ ? *bombShipHits_ - 1 : 0;
}

void Target::ProcessHit() {
    needHitsToDie -= 1;
    BreakDown();
    if (needHitsToDie <= 0) KillTarget();
}

void Target::PerfectHit() {
    fireHits_ += 1;
    Burn();
    ProcessHit();
}

// A bomb sinks the ship at once; the round controller credits the hits it still needed.
void Target::BombHit() {
    fireHits_ = 3;
    Burn();
    const int shipHits = bombShipHits_.value_or(needHitsToDie);
    // Delivered: no longer a promise.
    bombShipHits_.reset();
    gameCore->BombHitShip(shipHits);
    needHitsToDie = 0;
    BreakDown();
    KillTarget();
}

void Target::Burn() {
    switch (fireHits_) {
        case 3:
            SwitchOn(burnFire3);
            [[fallthrough]];
        case 2:
            SwitchOn(burnFire2);
            [[fallthrough]];
        case 1:
            SwitchOn(burnFire1);
            break;
        default:
            break;
    }
}

// The first mast goes at 2 hits left, the second at 1, the last when the ship sinks.
void Target::BreakDown() {
    switch (needHitsToDie) {
        case 0:
            BreakMast(mast1);
            BreakMast(mast2);
            BreakMast(mast3);
            break;
        case 1:
            BreakMast(mast1);
            BreakMast(mast2);
            break;
        case 2:
            BreakMast(mast1);
            break;
        default:
            break;
    }
}

void Target::BreakMast(engine::Ref<engine::GameObject>& mast) {
    if (!mast) return;
    mast->transform().SetParent(nullptr);
    mast->GetComponent<engine::Collider>()->enabled = true;
    engine::Rigidbody& body = *mast->GetComponent<engine::Rigidbody>();
    body.isKinematic = false;
    body.SetVelocity(-kUp * mastFallSpeed + kForward * mastThrowSpeed * gameData->RandomSign());
    body.AddTorque(mastSpin * gameData->RandomVector(), engine::ForceMode::Impulse);
    body.useGravity = true;
    Destroy(*mast, mastLifetime);
    mast = nullptr;
}

void Target::KillTarget() {
    _rigidbody->constraints = engine::RigidbodyConstraints::None;
    _rigidbody->SetVelocity(engine::Vector3(0.0f));
    gameData->CurrentLevel()->CurrentPlayZone()->RemoveTarget(*this);
    Instantiate(gameData->WaterSplashes(), _transform->position() + kUp * splashHeight,
                engine::Quaternion());
    if (!sinkingRoutine_) sinkingRoutine_ = StartRoutine(Sinking());
}

// The ship goes down and rolls over; only when it is gone does the zone count it.
engine::Routine Target::Sinking() {
    float t = 0.0f;
    const engine::Vector3 startPosition = _transform->position();
    const engine::Vector3 startAngles = engine::EulerAngles(_transform->rotation());
    const engine::Vector3 endPosition = startPosition - kUp * gameData->TargetDownLength();
    const engine::Vector3 endAngles =
        startAngles + engine::Vector3(gameData->TargetSideRotation(), 0.0f, 0.0f);
    const float duration = gameData->TargetDeathTimer();
    do {
        t += time().deltaTime();
        const float f = engine::InverseLerp(0.0f, duration, t);
        _transform->SetPosition(engine::Lerp(startPosition, endPosition, f));
        _transform->SetRotation(engine::Euler(engine::Lerp(startAngles, endAngles, f)));
        co_await engine::NextFrame();
    } while (t < duration);
    Destroy(gameObject());
    gameData->CurrentLevel()->CurrentPlayZone()->TargetDrowned(*this);
    co_await engine::Seconds(0);
}

}  // namespace game
