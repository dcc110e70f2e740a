#pragma once

#include "content/Modeling.h"
#include "content/Theme.h"
#include "engine/math/Types.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {
class Target;
}

namespace content {

// Where a ship of a zone takes up its station and the way it sails in (zone space).
struct ShipPlacement {
    engine::Vector3 position;
    // The direction it sails in along the water; zero leaves it lying at its station.
    engine::Vector3 sailing;
};

// A ship's meshes in a theme's colours, made once per template.
struct ShipModel {
    modeling::MeshPtr hull;
    modeling::MeshPtr masts[3];
};

ShipModel MakeShipModel(const Theme& theme);

// A ship under `zone`, switched off until its zone brings it in: its hull on a body, three
// masts on bodies of their own that break away, three fires, and its cannons on the side that
// faces the boy.
game::Target& BuildShip(engine::World& world, engine::Transform& zone, const ShipModel& model,
                        const ShipPlacement& placement, int index);

}  // namespace content
