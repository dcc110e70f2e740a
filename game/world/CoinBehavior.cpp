/*
 * Pops a coin up from nothing when it is enabled and turns the boy's touch into a pick-up.
 * OnEnable stores the current scale and starts GrowIn, which works back up to it frame by frame;
 * OnTriggerEnter plays the sound, spawns the effect and destroys the coin.
 */
#include "game/world/CoinBehavior.h"

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "game/core/SceneContract.h"

namespace game {

void CoinBehavior::OnEnable() {
    gameData = FindObjectOfType<GameData>();
    _transform = transform();
    _collider = GetComponent<engine::Collider>();
    _rigidbody = GetComponent<engine::Rigidbody>();
    startScale = _transform->localScale();
    // startScale must be read first: once the scale is zero, GrowIn would have nothing to grow
    // back to.
    _transform->SetLocalScale(engine::Vector3(0.0f));
    StartRoutine(GrowIn());
}

engine::Routine CoinBehavior::GrowIn() {
    float t = 0.0f;
    do {
        t += time().deltaTime();
        // With the default 0.5 s timer, 0.25 s in gives half the start scale.
        _transform->SetLocalScale(startScale * engine::InverseLerp(0.0f, coinPopTimer, t));
        co_await engine::NextFrame();
    } while (t < coinPopTimer);
}

// The pick-up effect rides along with the boy.
void CoinBehavior::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(contract::kTagBoy)) return;
    gameData->AudioManager()->PlayCoinCollect();
    engine::Transform& boy = other.transform();
    Instantiate(gameData->CoinPickParticle(), boy.position(), engine::Quaternion(), &boy);
    Destroy(gameObject());
}

}  // namespace game
