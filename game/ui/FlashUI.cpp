/*
 * Activates the flash object, whose own behaviour starts the fade when enabled.
 */
#include "game/ui/FlashUI.h"

#include "engine/scene/GameObject.h"

namespace game {

void FlashUI::Flash() {
    flash->SetActive(true);
}

}  // namespace game
