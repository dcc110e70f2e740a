/*
 * Copies the shown character's name into the label on each late update; with no character, or one
 * without a name component, the label keeps its last text.
 */
#include "content/ui/ShownCharacterName.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/CharacterName.h"
#include "game/ui/UnlockedCharacterScreenUI.h"

namespace content {

void ShownCharacterName::LateUpdate() {
    engine::Ref<engine::GameObject> shown = screen->CurrentCharacter();
    if (!shown) return;
    if (auto name = shown->GetComponent<game::CharacterName>()) label->text = name->Name();
}

}  // namespace content
