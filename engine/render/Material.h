#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {

// How a surface looks. A plain value: templates keep one as a shared look, and every
// MeshRenderer holds its own copy, so tinting one object never tints another.
struct Material {
    std::string name;
    Color color = colors::White;
    // Alpha blended with what lies behind; drawn after the opaque objects, farthest first.
    bool transparent = false;
    // Shown in its own colour, with no light and no shadow (fog still applies).
    bool unlit = false;
    // 0 to 1: how much of the colour glows regardless of light and shadow.
    float emission = 0.0f;
    // Strength of the light edge round the silhouette that makes shapes pop off the water.
    float rim = 0.0f;
    // Both sides are drawn, each lit from its own side.
    bool doubleSided = false;
    // One normal per triangle: the faceted low-poly look, without splitting the mesh.
    bool flatShading = false;
};

}  // namespace engine
