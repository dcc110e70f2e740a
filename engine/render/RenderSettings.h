#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class FogMode { Off, Linear, Exponential };

// The look of a world around its objects: ambient light, fog, sky, water and shadow range. The
// defaults are a bright, clear day at sea.
struct RenderEnvironment {
    // Hemisphere ambient: surfaces facing up take the sky colour, those facing down the ground's.
    Color ambientSkyColor = ColorFromHex(0x8398B4);
    Color ambientGroundColor = ColorFromHex(0x6E665C);

    FogMode fogMode = FogMode::Linear;
    Color fogColor = ColorFromHex(0xBFE6F7);
    // Linear fog grows from fogStart to full at fogEnd (metres from the camera).
    float fogStart = 70.0f;
    float fogEnd = 300.0f;
    // Exponential fog keeps exp(-fogDensity x distance) of the colour.
    float fogDensity = 0.01f;

    Color skyTopColor = ColorFromHex(0x2F8FE8);
    Color skyHorizonColor = ColorFromHex(0xBFE6F7);
    // 0 to 1: how strongly the sky glows round the sun.
    float sunGlow = 0.5f;

    // The sea: a plane at y = 0 with low waves, drawn by the renderer round the camera.
    bool water = true;
    Color waterShallowColor = ColorFromHex(0x2FD4D0);
    Color waterDeepColor = ColorFromHex(0x1A78C8);
    // The water's alpha looking straight down: below 1 the sand of the shallows shows through.
    // Distance and grazing views make the water opaque.
    float waterClarity = 0.75f;
    // The m the swells rise above (and sink below) the sea's level at most, the m from crest
    // to crest of the longest, and how fast they roll: at 1 the longest moves about
    // waveLength / 4.8 m a second.
    float waveHeight = 0.12f;
    float waveLength = 7.0f;
    float waveSpeed = 1.0f;

    // Shadows fall on what lies within this many metres of the camera.
    float shadowDistance = 60.0f;
};

// A world's render environment, found by type: the renderer uses the first active one and the
// defaults when there is none. Keep one per scene and change its values when the look changes.
class RenderSettings final : public Component, public RenderEnvironment {};

}  // namespace engine
