#include "game/ui/PowerUpUI.h"

#include <cstddef>
#include <span>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "game/player/PowerUpKinds.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"

namespace game {

void PowerUpUI::Awake() {
    gameData = FindObjectOfType<GameData>();
}

// Read every frame from the boy, so a badge can never outlive its effect.
void PowerUpUI::LateUpdate() {
    const std::span<const PowerUpRow> kinds = PowerUpRows();
    engine::Ref<game::Boy> boy = gameData->Boy();
    engine::Ref<Level> level = gameData->CurrentLevel();
    // Only while a zone is in play: not over the game-over or level-passed screens.
    const bool shown =
        boy && gameData->boyIsAlive && level && level->CurrentPlayZone() && !gameData->DEBUG_noUI;
    int placed = 0;
    for (std::size_t i = 0; i < kinds.size() && i < icons.size() && i < rings.size(); ++i) {
        const float left = shown ? boy->PowerUpShareLeft(kinds[i].kind) : 0.0f;
        icons[i]->gameObject().SetActive(left > 0.0f);
        if (left <= 0.0f) continue;
        rings[i]->SetFillAmount(left);
        icons[i]->SetAnchoredPosition(firstPosition + spacing * static_cast<float>(placed++));
    }
}

}  // namespace game
