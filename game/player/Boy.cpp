/*
 * Moves and animates the boy: drags turn and slide him, hits push him back and tint him, a routine
 * walks him to the next zone, and death lets him and his bat fall. Three timed power-ups (big bat,
 * super spin, clones) change how these behave, and each reports its end to the round controller.
 * Clones are further Boy instances held in clones_, and they receive each drag step their owner
 * gets. Most motion runs in routines spread over frames, so steps that write depth reread the
 * position to keep the sideways movement made meanwhile.
 */
#include "game/player/Boy.h"

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallSpawner.h"
#include "game/core/GameData.h"
#include "game/core/SceneContract.h"
#include "game/flow/GameCore.h"
#include "game/player/Perfect.h"
#include "game/world/Level.h"

namespace game {

namespace {

constexpr engine::Vector3 kWorldRight{1, 0, 0};
constexpr engine::Vector3 kWorldUp{0, 1, 0};
constexpr engine::Vector3 kWorldBack{0, 0, -1};

}  // namespace

void Boy::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    _transform = transform();
    _rigidbody = GetComponent<engine::Rigidbody>();
    // The three lists run in parallel: SmallBitSize puts spring and tolerance back by index, so
    // entries may become empty later but must not be removed or reordered.
    for (const auto& joint :
         bitTransform->gameObject().GetComponentsInChildren<engine::SpringJoint>()) {
        bitJoints.push_back(joint);
        bitJointsSpring.push_back(joint->spring);
        bitJointsTolerance.push_back(joint->tolerance);
    }
    // boyPartsColors must match allBoyParts index for index, because ApplyTint reads both with one
    // index. Every part has to be assigned by now, while ApplyTint skips those that are gone
    // later.
    for (const auto& part : allBoyParts)
        boyPartsColors.push_back(part->material().color);
    if (!gameData->DEBUG_showPlayer) {
        for (const auto& renderer :
             CharacterRoot().gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            renderer->enabled = false;
        }
    }
}

// The boy's parent holds both him and his bat, so scaling or destroying a clone goes through it. A
// boy without a parent is his own root.
engine::Transform& Boy::CharacterRoot() const {
    engine::Transform* root = transform().parent();
    return root ? *root : transform();
}

// ---- Borders ----

void Boy::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(contract::kTagBorderLeft)) {
        SetCanMoveLeft(false);
    } else if (other.CompareTag(contract::kTagBorderRight)) {
        SetCanMoveRight(false);
    }
}

// Leaving a border frees the side again without telling the spawner.
void Boy::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(contract::kTagBorderLeft)) {
        canMoveLeft = true;
    } else if (other.CompareTag(contract::kTagBorderRight)) {
        canMoveRight = true;
    }
}

// Blocking a side also turns the spawner's direction to the other one, on every call with false,
// even when the side was already blocked.
void Boy::SetCanMoveRight(bool value) {
    if (!value) gameData->BallSpawner()->SpawnDirectionToLeft();
    canMoveRight = value;
}

void Boy::SetCanMoveLeft(bool value) {
    if (!value) gameData->BallSpawner()->SpawnDirectionToRight();
    canMoveLeft = value;
}

// ---- Drag steps ----

void Boy::MoveRight() {
    Drag(true);
}

void Boy::MoveLeft() {
    Drag(false);
}

// A border stops the slide but not the turn. Clones get the step before the boy's own border
// check, and each applies its own border flags, so a clone may slide while he is held, or the
// reverse.
void Boy::Drag(bool right) {
    if (superSpinIsOn_) {
        // The spin turns him by itself; a drag only chooses the direction.
        isRotatingRight = right;
    } else {
        Turn(right, gameData->boyRotationSpeed);
    }
    for (const auto& clone : clones_) {
        if (!clone) continue;
        right ? clone->MoveRight() : clone->MoveLeft();
    }
    if (right ? canMoveRight : canMoveLeft) Slide(right);
}

// moveRight holds the direction of the last slide and is updated in Slide, so Drag has to turn
// first: after the slide, the two directions would already agree and the old spin would stay. At
// 90 degrees per second, a frame of 0.02 s turns him 1.8 degrees.
void Boy::Turn(bool right, float degreesPerSecond) {
    // A turn against the last slide must not carry the spin of the previous one.
    if (moveRight != right) _rigidbody->SetAngularVelocity(engine::Vector3(0.0f));
    float degrees = degreesPerSecond * time().deltaTime();
    _transform->Rotate(kWorldUp, right ? degrees : -degrees);
    isRotatingRight = right;
}

// The step is written straight to the position, so velocity left over from physics would add to it
// or work against it; a change of direction clears that first. At speed 5, a frame of 0.02 s moves
// him 0.1.
void Boy::Slide(bool right) {
    if (moveRight != right) {
        _rigidbody->SetVelocity(engine::Vector3(0.0f));
        moveRight = right;
    }
    float speed = superSpinIsOn_ ? gameData->boySuperSpinPowerUpMoveSpeed : gameData->boyMoveSpeed;
    engine::Vector3 direction = right ? kWorldRight : -kWorldRight;
    _transform->SetPosition(_transform->position() + direction * speed * time().deltaTime());
}

// ---- Swing back ----

void Boy::ResetMovement() {
    _rigidbody->SetVelocity(engine::Vector3(0.0f));
    StartRoutine(SwingBack());
}

// The angles blend as plain numbers, so a boy turned slightly left (yaw near 360) swings back
// the long way round.
engine::Routine Boy::SwingBack() {
    const engine::Vector3 start = engine::EulerAngles(_transform->rotation());
    float t = 0.0f;
    while (t < resetRotaionTimer) {
        t += time().deltaTime();
        _transform->SetRotation(engine::Euler(engine::Lerp(
            start, engine::Vector3(0.0f), engine::InverseLerp(0.0f, resetRotaionTimer, t))));
        co_await engine::NextFrame();
    }
    // Sets the exact rest rotation whatever the last blend gave. With a timer of 0 the loop is
    // skipped and this line is the whole swing.
    _transform->SetRotation(engine::Euler(0, 0, 0));
}

// ---- Stagger ----

void Boy::Stagger() {
    StopRoutine(staggerRoutine_);
    staggerRoutine_ = StartRoutine(StaggerRoutine());
    StaggerColor();
}

void Boy::StopStagger() {
    StopRoutine(staggerRoutine_);
}

// Each stagger pushes him back by one share of the fall distance, one share per basic life.
engine::Routine Boy::StaggerRoutine() {
    const float startZ = _transform->position().z;
    const float endZ = startZ - gameData->boyDistanceToFall / gameData->BoyBasicLifes();
    const float duration = gameData->boyStaggerTimer;
    float t = 0.0f;
    while (t < duration) {
        t += time().deltaTime();
        engine::Vector3 position = _transform->position();
        position.z = engine::Lerp(startZ, endZ, engine::InverseLerp(0.0f, duration, t));
        _transform->SetPosition(position);
        co_await engine::NextFrame();
    }
    _rigidbody->SetVelocity(engine::Vector3(0.0f));
}

void Boy::StaggerColor() {
    StopRoutine(staggerColorRoutine_);
    staggerColorRoutine_ = StartRoutine(StaggerColorRoutine());
}

// Stopping leaves the parts at the tint they have reached; only a later run of the routine to its
// end brings the recorded colours back.
void Boy::StopStaggerColor() {
    StopRoutine(staggerColorRoutine_);
}

// A duration of 0 skips the loop, and with it the division, and goes straight to the recorded
// colours.
engine::Routine Boy::StaggerColorRoutine() {
    const float duration = gameData->boyStaggerColorTimer;
    float t = 0.0f;
    while (t < duration) {
        t += time().deltaTime();
        ApplyTint(t / duration);
        co_await engine::NextFrame();
    }
    ApplyTint(1.0f);
    co_await engine::Seconds(0);
}

// Factor 0 is the full stagger tint and 1 the recorded colour. boyStaggerColorLerpPercent is the
// share of the recorded colour kept in the tint: with a channel recorded as 0.2, a stagger value
// of 1 and a share of 0.25, the tint is 0.8, and factor 0.5 gives 0.5.
void Boy::ApplyTint(float factor) {
    factor = engine::Clamp01(factor);
    for (std::size_t i = 0; i < allBoyParts.size(); ++i) {
        if (!allBoyParts[i]) continue;
        const engine::Color& recorded = boyPartsColors[i];
        engine::Color tint =
            engine::Lerp(gameData->boyStaggerColor, recorded, gameData->boyStaggerColorLerpPercent);
        // glm::mix is exact at both ends, so factor 1 gives back the recorded colour bit for bit.
        allBoyParts[i]->material().color = glm::mix(tint, recorded, factor);
    }
}

// ---- Walk to the next zone ----

void Boy::MoveToNextZone(const engine::Vector3& nextPlayPos) {
    NextStageSuperClonesIsOver();
    // A kinematic body is not moved by forces or gravity, so physics cannot disturb the depth the
    // walk writes. The routine lifts this on arrival.
    _rigidbody->isKinematic = true;
    const engine::Vector3 position = _transform->position();
    StartRoutine(MoveToNextZoneRoutine(engine::Vector3(position.x, position.y, nextPlayPos.z)));
}

// Only depth changes, so the drag steps (which write x) still work during the walk. The walk's
// duration is read every frame: it depends on the bridge variant.
engine::Routine Boy::MoveToNextZoneRoutine(engine::Vector3 target) {
    const float startZ = _transform->position().z;
    float t = 0.0f;
    // The body runs before the test, so at least one frame passes before the arrival is signalled,
    // even with a timer of 0.
    do {
        engine::Vector3 position = _transform->position();
        position.z = engine::Lerp(startZ, target.z,
                                  engine::InverseLerp(0.0f, gameData->BoyMoveToNextZoneTimer(), t));
        _transform->SetPosition(position);
        t += time().deltaTime();
        co_await engine::NextFrame();
    } while (t < gameData->BoyMoveToNextZoneTimer());
    engine::Vector3 position = _transform->position();
    position.z = target.z;
    _transform->SetPosition(position);
    // Called once the depth is exact but while the body is still kinematic, so whatever this
    // starts finds him standing at the target.
    gameCore->PlayerMovedToNextStage();
    _rigidbody->isKinematic = false;
}

// ---- The bat on the bridge ----

void Boy::FreezeBit() {
    bitConstrains = bitRigidbody->constraints;
    bitRigidbody->constraints = engine::RigidbodyConstraints::FreezeAll;
    bitRigidbody->transform().parent()->SetParent(_transform.Get());
}

// Puts the bat back beside the boy under the root and keeps only its yaw, so (10, 45, 5) becomes
// (0, 45, 0). The tilt is removed before the recorded constraints return.
void Boy::UnfreezeBit() {
    bitRigidbody->transform().parent()->SetParent(&CharacterRoot());
    engine::Transform& bat = bitRigidbody->transform();
    bat.SetRotation(engine::Euler(0, engine::EulerAngles(bat.rotation()).y, 0));
    bitRigidbody->constraints = bitConstrains;
}

// ---- Death ----

void Boy::DeathAnim() {
    if (superSpinIsOn_) SuperSpinIsOver();
    NextStageSuperClonesIsOver();
    StaggerColor();

    // He may die during a walk, when the body is kinematic; gravity and the velocities set below
    // would then have no effect.
    _rigidbody->isKinematic = false;
    _rigidbody->useGravity = true;
    _rigidbody->constraints = engine::RigidbodyConstraints::None;
    bitRigidbody->constraints = engine::RigidbodyConstraints::None;
    bitRigidbody->useGravity = true;

    perfect->StopPerfectHit();
    perfect->DeactivatePerfect();

    // The bat comes loose: no springs, no grip, only the collider that lets it fall.
    for (const auto& joint : bitRigidbody->GetComponents<engine::SpringJoint>())
        Destroy(*joint);
    for (const auto& collider : bitColliders) {
        if (collider) collider->enabled = false;
    }
    // Enabled after the loop, so it ends up on even if it is also listed in bitColliders.
    bitDeathCollider->enabled = true;
    if (auto grip = GetComponentInChildren<engine::CharacterJoint>()) Destroy(*grip);

    // His own motion is amplified and capped apart from the backward push, so a fast slide cannot
    // swallow the fall. With deathBoost 10, deathMaxOwnSpeed 5 and a fall-back power of 6, a speed
    // of 0.3 becomes 3, a speed of 2 is cut from 20 to 5, and the push is 6 towards negative z.
    engine::Vector3 own =
        engine::ClampMagnitude(_rigidbody->velocity() * deathBoost, deathMaxOwnSpeed);
    engine::Vector3 back =
        engine::ClampMagnitude(kWorldBack * deathBoost, gameData->boyDeathFallBackPower);
    _rigidbody->SetVelocity(own + back);
    _rigidbody->SetAngularVelocity(
        engine::ClampMagnitude(_rigidbody->angularVelocity() * deathBoost, deathMaxSpin));
}

void Boy::UpdatePerfect() {
    if (gameData->DEBUG_showPlayer) perfect->UpdatePerfect();
}

// ---- Power-ups ----

void Boy::SoftenBitJoints() {
    for (const auto& joint : bitJoints) {
        if (!joint) continue;
        float spring = joint->spring;
        joint->spring = softBitSpring;
        if (spring != contract::kStiffBitSpring) joint->tolerance = 0.0f;
    }
}

// Position, scale and anchor are set to fixed values rather than multiplied, so a second pickup
// renews the time without making the bat larger. Automatic anchoring goes off first, so that the
// joint keeps the anchor given here.
void Boy::SuperBitPowerUp() {
    bitTransform->SetLocalRotation(_transform->localRotation());
    stackJoint->autoConfigureConnectedAnchor = false;
    bitTransform->SetLocalPosition(bitSuperSizePosition);
    bitTransform->SetLocalScale(bitSuperSizeScale);
    stackJoint->connectedAnchor = contract::kSuperBitAnchor;
    SoftenBitJoints();
    bitIsBig_ = true;
    RestartPowerUpTimer(bigBatTimer_, PowerUpKind::BigBat);
}

// The flag drops before the round controller is told, so code run from that call already finds the
// big bat ended.
void Boy::SmallBitSize() {
    bitIsBig_ = false;
    gameCore->PowerUpOver();
    bitTransform->SetLocalRotation(_transform->localRotation());
    bitTransform->SetLocalPosition(bitStartSizePosition);
    bitTransform->SetLocalScale(bitStartSizeScale);
    // The grip goes with the bat when he dies.
    if (stackJoint) {
        stackJoint->autoConfigureConnectedAnchor = false;
        stackJoint->connectedAnchor = contract::kStartBitAnchor;
    }
    for (std::size_t i = 0; i < bitJoints.size(); ++i) {
        // Joints destroyed since Awake are skipped, and the shared index still pairs the rest with
        // their own recorded values.
        if (!bitJoints[i]) continue;
        bitJoints[i]->spring = bitJointsSpring[i];
        bitJoints[i]->tolerance = bitJointsTolerance[i];
    }
}

void Boy::SuperSpinPowerUp() {
    // Set before the timer starts, since its routine reads the flag to choose the turning speed.
    superSpinIsOn_ = true;
    RestartPowerUpTimer(superSpinTimer_, PowerUpKind::SuperSpin);
    if (hurricaneParticle) Destroy(*hurricaneParticle);
    if (const engine::Prefab& hurricane = gameData->HurricaneVfx()) {
        // Half his height below the centre: at y 1 with a y scale of 2, the effect starts at y 0.
        // Being his child, it follows him.
        engine::Vector3 feet =
            _transform->position() - kWorldUp * (_transform->localScale().y * 0.5f);
        hurricaneParticle = Instantiate(hurricane, feet, engine::Quaternion(), _transform.Get());
    }
}

void Boy::SuperSpinIsOver() {
    superSpinIsOn_ = false;
    if (hurricaneParticle) Destroy(*hurricaneParticle);
    gameCore->PowerUpOver();
}

void Boy::SuperClonesPowerUp() {
    // A second pickup ends the first pair, with its signal, even when it had already ended.
    if (clonesTimer_) SuperClonesIsOver();
    clonesTimer_ = StartRoutine(PowerUpTimer(PowerUpKind::Clones));
    const engine::Vector3 position = _transform->position();
    // The depth comes from the zone's play position, not from the boy, whom staggers may have
    // pushed back. With him at x 0 and a distance of 2, the clones stand at x 2 and -2.
    const engine::Vector3 base(position.x, position.y,
                               gameData->CurrentLevel()->CurrentPlayPos()->position().z);
    SpawnClone(base + kWorldRight * gameData->clonesSpawnDistance);
    SpawnClone(base - kWorldRight * gameData->clonesSpawnDistance);
}

void Boy::SpawnClone(const engine::Vector3& position) {
    engine::GameObject& instance =
        Instantiate(gameData->CurrentPlayer(), position, _transform->rotation());
    engine::Ref<Boy> clone = instance.GetComponentInChildren<Boy>();
    // SetClone softens the joints listed by the clone's own Awake, so that must have run by now.
    // The player prefab must contain a Boy, as the result is used untested.
    clone->SetClone();
    engine::Transform& root = clone->CharacterRoot();
    root.SetLocalScale(root.localScale() * gameData->clonesScale);
    clones_.push_back(clone);
}

void Boy::SetClone() {
    isClone_ = true;
    stackJoint->autoConfigureConnectedAnchor = false;
    stackJoint->connectedAnchor = contract::kCloneBitAnchor;
    SoftenBitJoints();
}

void Boy::SuperClonesIsOver() {
    StopRoutine(clonesTimer_);
    DestroyClones();
    gameCore->PowerUpOver();
}

// On a zone change or at death the clones go, with a signal only if there were any.
void Boy::NextStageSuperClonesIsOver() {
    StopRoutine(clonesTimer_);
    if (clones_.empty()) return;
    gameCore->PowerUpOver();
    DestroyClones();
}

void Boy::DestroyClones() {
    for (const auto& clone : clones_) {
        if (clone) Destroy(clone->CharacterRoot().gameObject());
    }
    clones_.clear();
}

// Removes one clone from the list before destroying it, and drops entries already gone. Of two
// clones, losing the first leaves the effect running; losing the second empties the list and ends
// it through SuperClonesIsOver.
void Boy::DestroyClone(Boy& clone) {
    AudioManager& audio = *gameData->AudioManager();
    audio.PlayMaleHurt();
    audio.PlayTargetHit();
    std::erase_if(clones_,
                  [&clone](const engine::Ref<Boy>& entry) { return !entry || entry == &clone; });
    Destroy(clone.CharacterRoot().gameObject());
    if (clones_.empty()) SuperClonesIsOver();
}

// Falls from 1 at pickup to 0: with a timer of 10 s and 4 s elapsed it is 0.6. The elapsed time
// stays stored after an effect ends early, so the in-effect test is needed to return 0 then. The
// timer test also avoids dividing by zero.
float Boy::PowerUpShareLeft(PowerUpKind kind) const {
    const bool on = (this->*PowerUpRowOf(kind).inEffect)();
    if (!on || gameData->powerUpTimer <= 0.0f) return 0.0f;
    const float elapsed = powerUpElapsed_[static_cast<std::size_t>(kind)];
    return engine::Clamp01(1.0f - elapsed / gameData->powerUpTimer);
}

// The old routine must stop first: two of one kind would both add to the same elapsed time and use
// it up twice as fast.
void Boy::RestartPowerUpTimer(engine::RoutineHandle& handle, PowerUpKind kind) {
    StopRoutine(handle);
    handle = StartRoutine(PowerUpTimer(kind));
}

// The effect's time runs only while the boy is in play, so it stands still on the bridge and
// after game over.
engine::Routine Boy::PowerUpTimer(PowerUpKind kind) {
    // A reference into the boy's own array, one slot per kind, so PowerUpShareLeft can read the
    // progress while this routine is suspended.
    float& t = powerUpElapsed_[static_cast<std::size_t>(kind)];
    t = 0.0f;
    while (t < gameData->powerUpTimer) {
        if (gameData->boyIsPlaying) t += time().deltaTime();
        if (kind == PowerUpKind::SuperSpin) {
            // After death the spin is over but the dead boy keeps turning slowly.
            Turn(isRotatingRight, superSpinIsOn_ ? gameData->boySuperSpinPowerUpRotationSpeed
                                                 : gameData->boyRotationSpeed);
        }
        co_await engine::NextFrame();
    }
    (this->*PowerUpRowOf(kind).timeUp)();
    // The clones' end stops this very routine: it waits to be dropped rather than run on.
    if (kind == PowerUpKind::Clones) co_await engine::Seconds(0);
}

}  // namespace game
