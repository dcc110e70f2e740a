#include "game/player/PowerUpBehavior.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"

namespace game {

void PowerUpBehavior::Awake() {
    gameCore = FindObjectOfType<GameCore>();
    gameData = FindObjectOfType<GameData>();
}

void PowerUpBehavior::OnTriggerEnter(engine::Collider&) {
    if (!gameData->boyIsAlive) return;
    switch (buffCode) {
        case kBigBat:
            gameCore->SuperBitPowerUp();
            break;
        case kSuperSpin:
            gameCore->SuperSpinPowerUp();
            break;
        case kClones:
            gameCore->SuperClonesPowerUp();
            break;
        default:
            break;
    }
    gameData->SetPowerUpPicked(gameData->PowerUpPicked() + 1);
    // Gone at once: a second collider entering in the same step finds nothing to take.
    Destroy(gameObject());
}

}  // namespace game
