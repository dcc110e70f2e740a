#pragma once

#include "engine/math/Types.h"

namespace engine::gl {

// Where every program finds the frame's uniform block and the shadow map.
inline constexpr unsigned kFrameBinding = 0;
inline constexpr int kShadowMapUnit = 1;

// What every shader knows about the frame: one uniform buffer shared by all programs. The C++
// struct and the GLSL block below must list the same members in the same order; only mat4 and
// vec4 are used, so std140 adds no padding.
struct FrameUniforms {
    Matrix4x4 viewProjection{1.0f};
    // World to shadow-map coordinates, 0 to 1 on every axis.
    Matrix4x4 shadowMatrix{1.0f};
    // xyz position, w game time in seconds.
    Vector4 camera{0.0f};
    Vector4 cameraRight{1, 0, 0, 0};
    Vector4 cameraUp{0, 1, 0, 0};
    // xyz towards the light; w 1 when a light shines, else 0.
    Vector4 lightDirection{0.0f};
    // rgb times intensity; w shadow strength, 0 without shadows.
    Vector4 lightColor{0.0f};
    Vector4 ambientSky{0.0f};
    Vector4 ambientGround{0.0f};
    // rgb; w the fog mode: 0 off, 1 linear, 2 exponential.
    Vector4 fogColor{0.0f};
    // Start, end, density.
    Vector4 fog{0.0f};
    // rgb; w the sun's glow.
    Vector4 skyTop{0.0f};
    Vector4 skyHorizon{0.0f};
    // rgb; w the water's alpha looking straight down.
    Vector4 waterShallow{0.0f};
    Vector4 waterDeep{0.0f};
    // Height, length, speed.
    Vector4 waves{0.0f};
    // The normal offset in metres, and the distances from the camera (metres) where shadows
    // start to fade and where they are gone.
    Vector4 shadow{0.0f};
};

// The block and the functions every shader shares: fog, hemisphere ambient, soft shadows.
inline constexpr const char* kFrameGlsl = R"(
layout(std140) uniform Frame {
    mat4 uViewProjection;
    mat4 uShadowMatrix;
    vec4 uCamera;
    vec4 uCameraRight;
    vec4 uCameraUp;
    vec4 uLightDirection;
    vec4 uLightColor;
    vec4 uAmbientSky;
    vec4 uAmbientGround;
    vec4 uFogColor;
    vec4 uFog;
    vec4 uSkyTop;
    vec4 uSkyHorizon;
    vec4 uWaterShallow;
    vec4 uWaterDeep;
    vec4 uWaves;
    vec4 uShadow;
};

uniform sampler2DShadow uShadowMap;

// Vertex stage: per-vertex fog and shadow-map coordinates, so fragments do not pay for them.
float FogAmount(vec3 position) {
    float distance = length(position - uCamera.xyz);
    if (uFogColor.w < 0.5) return 0.0;
    if (uFogColor.w < 1.5) return clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return 1.0 - exp(-uFog.z * distance);
}

// Shadow-map coordinates in xyz, pushed off the surface along its normal so lit faces do not
// shadow themselves; w is how far shadows have faded out with the distance from the camera.
vec4 ShadowCoordinate(vec3 position, vec3 normal) {
    vec3 s = (uShadowMatrix * vec4(position + normal * uShadow.x, 1.0)).xyz;
    return vec4(s, smoothstep(uShadow.y, uShadow.z, length(position - uCamera.xyz)));
}

vec3 HemisphereAmbient(vec3 normal) {
    return mix(uAmbientGround.rgb, uAmbientSky.rgb, normal.y * 0.5 + 0.5);
}

// 1 in full light, 0 in full shadow. One tap, which the depth-compare sampler filters over
// 2 x 2 texels: at the game's camera a texel covers a few pixels, so the edge it gives is as
// soft as a wider filter's to the eye, and a tap is most of a lit pixel's cost on a software
// renderer.
float ShadowVisibility(vec4 s) {
    if (uLightColor.w <= 0.0 || s.w >= 1.0) return 1.0;
    vec2 edge = abs(s.xy * 2.0 - 1.0);
    if (max(edge.x, edge.y) >= 1.0 || s.z >= 1.0) return 1.0;
    return mix(texture(uShadowMap, s.xyz), 1.0, s.w);
}

// The share of the sun a point receives: shadows keep 1 - strength of it.
float DirectLight(vec4 shadowCoordinate) {
    return mix(1.0 - uLightColor.w, 1.0, ShadowVisibility(shadowCoordinate));
}

// Bright colours roll off towards white instead of clipping flat.
vec3 SoftClip(vec3 color) {
    vec3 over = max(color - 0.8, 0.0);
    return min(color, 0.8) + over / (1.0 + 5.0 * over);
}
)";

}  // namespace engine::gl
