#include "game/player/PowerUpBehavior.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/player/PowerUpKinds.h"

namespace game {

void PowerUpBehavior::Awake() {
    gameCore = FindObjectOfType<GameCore>();
    gameData = FindObjectOfType<GameData>();
}

void PowerUpBehavior::OnTriggerEnter(engine::Collider&) {
    if (!gameData->boyIsAlive) return;
    if (const PowerUpRow* row = PowerUpRowOfCode(buffCode)) gameCore->PowerUpPicked(*row);
    gameData->SetPowerUpPicked(gameData->PowerUpPicked() + 1);
    // Gone at once: a second collider entering in the same step finds nothing to take.
    Destroy(gameObject());
}

}  // namespace game
