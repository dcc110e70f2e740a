#pragma once

namespace engine {
class World;
}

namespace game {
class GameCore;
class GameInput;
class GameUI;
}  // namespace game

namespace content {

// Builds the interface: one canvas with the HUD, the floating feedback layer, every screen and
// the flash, and on it the GameUI that switches them. The buttons call `input`'s handlers;
// `core` gets its game-over panel. Call it inside the scene's build, after the camera exists,
// so the fireworks can ride along with it.
game::GameUI& BuildCanvas(engine::World& world, game::GameInput& input, game::GameCore& core);

}  // namespace content
