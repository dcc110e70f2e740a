#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Prefab.h"

namespace content {

// The markings on a ball, so every character's ball has a silhouette of its own.
enum class BallPattern { Plain, Seams, Band, Spots };

struct BallLook {
    std::string name;
    engine::Color body;
    engine::Color accent;
    BallPattern pattern;
    // The halo it carries on its way in, and the colour of its streak.
    engine::Color glow;
    // A little self-light for the shiny ones (pearl, gold).
    float shine;
};

// A ball: a sphere on a body that flies without gravity, kept at its height by the game until
// the bat lifts its constraints; continuous collision detection so no swing can miss it.
engine::Prefab BallTemplate(const BallLook& look);
// The bomb: a red ball with a burning fuse and a red warning halo, and a ring on the ground
// where it is headed; it explodes where it lands.
engine::Prefab BombTemplate();

}  // namespace content
