#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/RenderSettings.h"

namespace content {

// What grows on a theme's islands.
enum class Flora { Palms, Jungle, Pines, Basalt, Lollipops };
// What falls from its sky, if anything.
enum class Weather { Clear, Rain, Snow, Embers, Fireflies, Sprinkles };

// The palette, props and weather of a level layout: one bright, readable mood each.
struct Theme {
    std::string name;
    engine::RenderEnvironment environment;
    engine::Color sunColor;
    float sunIntensity;
    // Where the sun shines from (the light's Euler angles).
    engine::Vector3 sunAngles;
    float shadowStrength;

    // Islands.
    engine::Color sand;
    engine::Color sandShore;
    engine::Color grass;
    engine::Color rock;
    engine::Color foam;
    // Props.
    Flora flora;
    engine::Color trunk;
    engine::Color leaves;
    engine::Color accent;
    // Ships.
    engine::Color hull;
    engine::Color hullTrim;
    engine::Color deck;
    engine::Color sail;
    engine::Color sailStripe;
    bool stripedSails;
    engine::Color flag;
    // Bridges.
    engine::Color plank;
    engine::Color rope;

    Weather weather;
    engine::Color weatherColor;
};

namespace themes {
const Theme& Day();
const Theme& Lagoon();
const Theme& Sunset();
const Theme& Jungle();
const Theme& Night();
const Theme& Storm();
const Theme& Ice();
const Theme& Lava();
const Theme& Candy();
}  // namespace themes

}  // namespace content
