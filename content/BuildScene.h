#pragma once

#include <string>

namespace engine {
class World;
}

namespace content {

struct SceneOptions {
    // The player's A/B cohort (--cohort): the scene's myCohort and the publisher SDK's cohort.
    std::string cohort;
};

// Builds the game's scene in one batch, so every component wakes once all of it exists.
void BuildScene(engine::World& world, const SceneOptions& options);

}  // namespace content
