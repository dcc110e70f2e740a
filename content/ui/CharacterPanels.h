#pragma once

#include "engine/scene/Ref.h"

namespace game {
class GameInput;
class GameUI;
}  // namespace game

namespace content {

class UiBuilder;

// The character progress screens over the level-passed screen: the next-character tab with
// its rows of points and its count, the teaser, and the reveal with its showroom, where the new
// character's display model turns on a plate under its own light. Their components go on the
// canvas object of `gameUI`; the reveal's button calls `input`'s unlock handler.
void BuildCharacterProgress(const UiBuilder& ui, game::GameUI& gameUI,
                            engine::Ref<game::GameInput> input);

}  // namespace content
