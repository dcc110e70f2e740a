/*
 * On waking, overwrites the scene's render settings and the light it finds with this component's
 * values, skipping whichever is absent.
 */
#include "content/Atmosphere.h"

#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"

namespace content {

void Atmosphere::Awake() {
    if (auto settings = FindObjectOfType<engine::RenderSettings>()) {
        // Assigning through the base type replaces only the RenderEnvironment part of the settings
        // object.
        static_cast<engine::RenderEnvironment&>(*settings) = environment;
    }
    if (auto sun = FindObjectOfType<engine::Light>()) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
        sun->shadowStrength = shadowStrength;
        sun->transform().SetRotation(engine::Euler(sunAngles));
    }
}

}  // namespace content
