#pragma once

namespace engine {
class World;
}

namespace sim {

// A scene with every render and UI feature of the engine: each mesh kind and material option,
// sky, water, shadows, a particle burst, a trail, a sprite, and a canvas with a panel, text,
// a radial and a horizontal fill and a button. The button's clicks and the pointer's presses
// are written to the log, so a windowed run can be checked from outside.
void BuildShowcaseScene(engine::World& world);

}  // namespace sim
