#pragma once

#include <cstdint>

#include "content/Modeling.h"
#include "content/Theme.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace content {

// The measures of every island the game relies on (zone space, metres).
namespace island {
// The sand the boy stands on.
inline constexpr float kTop = 1.0f;
// The boy's transform stands this far above the sand: his hips, where the bat sweeps and where
// every ball arrives.
inline constexpr float kStandHeight = 0.75f;
inline constexpr float kHalfWidth = 10.5f;
// The boy's slide stops once his body reaches a border trigger: about 5.5 m either side.
inline constexpr float kBorderInnerX = 6.0f;
// The rocks that knock passing balls out of play, beyond the bat's longest reach.
inline constexpr float kRockInnerX = 9.6f;
// The shredder wall behind the player point.
inline constexpr float kShredderZ = -9.0f;
}  // namespace island

// How an island is dressed: its depth, its scatter of props and the seed that shapes both.
struct IslandPlan {
    float halfDepth = 6.5f;
    int trees = 4;
    std::uint32_t seed = 1;
};

// An island's meshes: the sand with its props, the parts that glow, and the foam round it.
struct IslandModel {
    modeling::MeshPtr ground;
    modeling::MeshPtr glowing;
    modeling::MeshPtr foam;
};

IslandModel MakeIslandModel(const Theme& theme, const IslandPlan& plan);

// The island of a zone under `zone`: its meshes, the ground a fallen boy lands on, its side
// borders (triggers for the boy, rocks for the balls) and the shredder behind the player point.
void BuildIsland(engine::World& world, engine::Transform& zone, const IslandModel& model,
                 const IslandPlan& plan);

}  // namespace content
