#pragma once

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Behaviour.h"

namespace content {

// Sits on a level template: when the level wakes it gives the scene its sky, fog, sea and sun,
// so every layout brings its own mood.
class Atmosphere : public engine::Behaviour {
public:
    engine::RenderEnvironment environment;
    engine::Color sunColor = engine::colors::White;
    float sunIntensity = 0.85f;
    engine::Vector3 sunAngles{50, -30, 0};
    float shadowStrength = 0.6f;

    void Awake() override;
};

}  // namespace content
