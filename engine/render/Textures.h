#pragma once

#include "engine/render/Texture.h"

// White shapes on a transparent square, drawn in code so the game ships no image files. Edges
// are anti-aliased over one pixel; tint them with the renderer's colour.
namespace engine::textures {

// A filled disc touching the edges.
Texture Circle(int size);
// A disc whose alpha falls smoothly from the centre to the rim: smoke, glows, sparks.
Texture SoftCircle(int size);
// A ring whose band is `thickness` of the radius wide (0 to 1).
Texture Ring(int size, float thickness);
// A star with `points` tips (at least 3), the first pointing up; the inner corners lie at
// `innerRatio` of the outer radius.
Texture Star(int size, int points, float innerRatio);

}  // namespace engine::textures
