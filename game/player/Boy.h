#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "game/player/PowerUpKinds.h"

namespace engine {
class CharacterJoint;
class Collider;
class MeshRenderer;
class SpringJoint;
}  // namespace engine

namespace game {

class GameCore;
class GameData;
class Perfect;

// The player character. He slides and turns under a drag, stops at the island's borders, swings
// back to facing forward, staggers when a ball reaches him, walks over a bridge to the next zone
// and falls at game over. His bat is a separate body on spring joints held by a character joint,
// so his turns swing it. He also carries the power-up effects (big bat, super spin, clones).
class Boy : public engine::Behaviour {
public:
    // s the swing back to facing forward takes.
    float resetRotaionTimer = 0.7f;
    // The bat's local position (m) and scale (times its model) when big and at its start size.
    engine::Vector3 bitSuperSizePosition{0, 0, 3.65f};
    engine::Vector3 bitStartSizePosition{0, 0, 2.104f};
    engine::Vector3 bitSuperSizeScale{2, 2, 2};
    engine::Vector3 bitStartSizeScale{1, 1, 1};
    // A bat that is big or held by a clone hangs on springs this soft and without slack, except
    // the joints built stiff, which keep their slack.
    float softBitSpring = 100.0f;
    // The throw at death: his own motion times deathBoost, capped at deathMaxOwnSpeed (m/s) and
    // deathMaxSpin (rad/s), plus a push backwards of boyDeathFallBackPower.
    float deathBoost = 100.0f;
    float deathMaxOwnSpeed = 15.0f;
    float deathMaxSpin = 10.0f;
    engine::Ref<engine::Rigidbody> bitRigidbody;
    std::vector<engine::Ref<engine::Collider>> bitColliders;
    // Enabled only when the boy dies.
    engine::Ref<engine::Collider> bitDeathCollider;
    engine::Ref<Perfect> perfect;
    // The renderers that take the stagger tint; each has its own material.
    std::vector<engine::Ref<engine::MeshRenderer>> allBoyParts;
    engine::Prefab myBall;
    engine::Ref<engine::CharacterJoint> stackJoint;
    // Root of the spring joints; its parent is the bat root that freezing re-parents.
    engine::Ref<engine::Transform> bitTransform;
    // The far end of the bat, where the swing is fastest: the woosh listens to it.
    engine::Ref<engine::Transform> bitTip;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool CanMoveRight() const { return canMoveRight; }
    // Setting false first tells the spawner to send its next balls to the other side.
    void SetCanMoveRight(bool value);
    bool CanMoveLeft() const { return canMoveLeft; }
    void SetCanMoveLeft(bool value);
    const engine::Prefab& BallPrefab() const { return myBall; }
    bool isClone() const { return isClone_; }
    bool superSpinIsOn() const { return superSpinIsOn_; }
    bool bitIsBig() const { return bitIsBig_; }
    bool hasClones() const { return !clones_.empty(); }
    const std::vector<engine::Ref<Boy>>& clones() const { return clones_; }
    // The instance of the character template the boy belongs to; the level places it.
    engine::Transform& CharacterRoot() const;

    void MoveRight();
    void MoveLeft();
    void ResetMovement();
    void Stagger();
    void StaggerColor();
    void StopStagger();
    void StopStaggerColor();
    void MoveToNextZone(const engine::Vector3& nextPlayPos);
    void FreezeBit();
    void UnfreezeBit();
    void DeathAnim();
    void UpdatePerfect();

    // Power-ups: each kind's start and its end when its time is up (their rows in
    // PowerUpKinds.cpp name them).
    void SuperBitPowerUp();
    void SmallBitSize();
    void SuperSpinPowerUp();
    void SuperSpinIsOver();
    void SuperClonesPowerUp();
    void SuperClonesIsOver();
    void SetClone();
    void DestroyClones();
    void DestroyClone(Boy& clone);
    // The share of the effect's time still to run, 1 when just picked; 0 when it is not on.
    float PowerUpShareLeft(PowerUpKind kind) const;

private:
    void Drag(bool right);
    void Turn(bool right, float degreesPerSecond);
    void Slide(bool right);
    void ApplyTint(float factor);
    // The bat's springs go soft while it is big or held by a clone.
    void SoftenBitJoints();
    engine::Routine SwingBack();
    engine::Routine StaggerRoutine();
    engine::Routine StaggerColorRoutine();
    engine::Routine MoveToNextZoneRoutine(engine::Vector3 target);
    engine::Routine PowerUpTimer(PowerUpKind kind);
    void RestartPowerUpTimer(engine::RoutineHandle& handle, PowerUpKind kind);
    void NextStageSuperClonesIsOver();
    void SpawnClone(const engine::Vector3& position);

    bool canMoveRight = true;
    bool canMoveLeft = true;
    std::vector<engine::Ref<engine::SpringJoint>> bitJoints;
    std::vector<float> bitJointsTolerance;
    std::vector<float> bitJointsSpring;
    std::vector<engine::Color> boyPartsColors;
    std::vector<engine::Ref<Boy>> clones_;
    engine::RigidbodyConstraints bitConstrains = engine::RigidbodyConstraints::None;
    bool isRotatingRight = false;
    bool superSpinIsOn_ = false;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool moveRight = false;
    engine::RoutineHandle staggerRoutine_;
    engine::RoutineHandle staggerColorRoutine_;
    engine::RoutineHandle bigBatTimer_;
    engine::RoutineHandle superSpinTimer_;
    engine::RoutineHandle clonesTimer_;
    // Seconds of play each effect's timer has run, by kind.
    std::vector<float> powerUpElapsed_ = std::vector<float>(PowerUpRows().size());
    bool bitIsBig_ = false;
    engine::Ref<engine::GameObject> hurricaneParticle;
    bool isClone_ = false;
};

}  // namespace game
