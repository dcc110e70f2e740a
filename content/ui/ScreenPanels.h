#pragma once

#include "engine/scene/Ref.h"

namespace game {
class GameCore;
class GameInput;
class GameUI;
}  // namespace game

namespace content {

class UiBuilder;

// The main, level-passed, game-over and continue screens, the drag hint, the settings and the
// no-ads screen, with their screen components on the canvas object of `gameUI`. Their buttons
// call `input`'s handlers; `core` gets its game-over panel.
void BuildScreens(const UiBuilder& ui, game::GameUI& gameUI, engine::Ref<game::GameInput> input,
                  game::GameCore& core);

}  // namespace content
