#include "engine/render/gl/Water.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/FrameUniforms.h"
#include "engine/render/gl/RenderStats.h"

namespace engine::gl {

namespace {

// 64 x 64 cells, about 8 k triangles: the near cells are 1.25 m across (600 m x 0.0667 x 2 / 64),
// and the outer ones, which lie far off under the smoothing and the fog, grow fast (the fourth
// power below), so few small far triangles cost the rasteriser a block each.
constexpr int kGridCells = 64;
// Share of the grid's reach spent on even spacing; the rest stretches the outer cells.
constexpr float kEvenShare = 0.0667f;
// The grid moves in steps of this many metres, so its fine cells do not slide over the waves.
constexpr float kSnap = 4.0f;

// The three weights add up to 1, so the height stays within plus or minus uWaves.x. uWaves.y is
// the longest swell's length and the factors 1.7 and 2.9 shorten the others: 17 m gives about 17,
// 10 and 6 m. The floor of 0.01 keeps a zero length from dividing by zero. The last swell
// subtracts its time term, so it runs along its vector while the others run against theirs.
const char* kWaves = R"(
// Three crossing swells; x, z in metres.
float WaveHeight(vec2 p) {
    float k = 6.2831853 / max(uWaves.y, 0.01);
    float t = uCamera.w * uWaves.z;
    float h = 0.55 * sin(dot(p, vec2(0.8, 0.6)) * k + t * 1.3) +
              0.30 * sin(dot(p, vec2(-0.45, 0.9)) * k * 1.7 + t * 1.9) +
              0.15 * sin(dot(p, vec2(0.95, -0.3)) * k * 2.9 - t * 2.3);
    return h * uWaves.x;
}
)";

// The fourth power is even, so u keeps its sign and both halves stretch alike. With a share of
// 0.0667, u = 0.5 lands at 0.5 x (0.0667 + 0.9333 x 0.0625) = 0.0625 of the reach, 37.5 m out of
// 600, while u = 1 still lands on the full reach. Half the cells along each axis thus lie in the
// innermost sixteenth.
const char* kWaterVertex = R"(
layout(location = 0) in vec2 aGrid;
// xy the grid's centre (world x, z), z its reach, w the share of even spacing.
uniform vec4 uArea;
// The way to the camera is linear over a triangle, so it is exact per vertex.
out vec3 vToCamera;
out vec4 vShadow;
out float vFog;
// What changes slowly over the surface is worked out per vertex: the water's colour (deeper
// with distance, lighter on the crests), how much its facets are smoothed, its opacity.
out vec3 vWater;
out float vSmoothing;
out float vOpacity;

void main() {
    vec2 u = aGrid;
    vec2 u2 = u * u;
    vec2 stretched = u * (uArea.w + (1.0 - uArea.w) * u2 * u2);
    vec2 p = uArea.xy + stretched * uArea.z;
    vec3 position = vec3(p.x, WaveHeight(p), p.y);
    vToCamera = uCamera.xyz - position;
    vShadow = ShadowCoordinate(position, vec3(0.0, 1.0, 0.0));
    vFog = FogAmount(position);
    float distance = length(vToCamera);
    float crest = smoothstep(0.5, 1.0, position.y / max(uWaves.x, 0.001));
    vWater = mix(mix(uWaterShallow.rgb, uWaterDeep.rgb, smoothstep(0.0, 70.0, distance)),
                 vec3(1.0), crest * 0.12);
    // Far facets are a few pixels wide: smooth them out before they sparkle.
    vSmoothing = smoothstep(25.0, 90.0, distance);
    vOpacity = mix(uWaterShallow.w, 1.0, smoothstep(10.0, 60.0, distance));
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

// The derivatives are constant over a flat triangle, which gives each facet a single normal; its
// sign depends on the screen axes, hence the flip to face up. Fresnel is near 0 looking straight
// down and 1 at a grazing view, where it also overrides vOpacity, so distant low-angle water hides
// what is below. Fog is mixed in after the glint and SoftClip, so it veils the glint too.
const char* kWaterFragment = R"(
in vec3 vToCamera;
in vec4 vShadow;
in float vFog;
in vec3 vWater;
in float vSmoothing;
in float vOpacity;
layout(location = 0) out vec4 fragColor;

void main() {
    // The facet's normal from the slopes of the way to the camera, which are the position's
    // negated: the cross product is the same.
    vec3 facet = normalize(cross(dFdx(vToCamera), dFdy(vToCamera)));
    if (facet.y < 0.0) facet = -facet;
    vec3 normal = normalize(mix(facet, vec3(0.0, 1.0, 0.0), vSmoothing));
    vec3 view = normalize(vToCamera);
    float grazing = 1.0 - max(dot(normal, view), 0.0);
    float fresnel = grazing * grazing * grazing * grazing;
    vec3 water = mix(vWater, uSkyHorizon.rgb, fresnel * 0.6);

    vec3 toLight = uLightDirection.xyz;
    float sun = DirectLight(vShadow) * uLightDirection.w;
    float diffuse = 0.685 + 0.315 * max(dot(normal, toLight), 0.0);
    vec3 color = water * (HemisphereAmbient(normal) * 0.45 + 0.55) * diffuse;
    color *= mix(1.0 - uLightColor.w * 0.5, 1.0, sun);
    // The sun's glint, the half-way cosine to the 90th power (64 + 16 + 8 + 2) by squaring:
    // pow() costs an exp and a log on every pixel.
    float h = max(dot(normal, normalize(toLight + view)), 0.0);
    float h2 = h * h;
    float h8 = h2 * h2;
    h8 *= h8;
    float h16 = h8 * h8;
    float h64 = h16 * h16;
    h64 *= h64;
    float glint = h64 * h16 * h8 * h2 * sun;
    color = SoftClip(color + uLightColor.rgb * glint * 0.9);
    fragColor = vec4(mix(color, uFogColor.rgb, vFog), max(vOpacity, fresnel));
}
)";

}  // namespace

Water::Water()
    : program_("water", std::string(kFrameGlsl) + kWaves + kWaterVertex,
               std::string(kFrameGlsl) + kWaterFragment),
      area_(program_.Uniform("uArea")) {
    program_.BindBlock("Frame", kFrameBinding);
    program_.BindSampler("uShadowMap", kShadowMapUnit);
    std::vector<Vector2> points;
    for (int z = 0; z <= kGridCells; ++z) {
        // The bounds are inclusive because 64 cells need 65 points a side. x = 0, 32 and 64 give
        // exactly -1, 0 and 1, so the centre of the grid is a real vertex.
        for (int x = 0; x <= kGridCells; ++x) {
            points.emplace_back(x * 2.0f / kGridCells - 1.0f, z * 2.0f / kGridCells - 1.0f);
        }
    }
    // Counter-clockwise seen from above, as Mesh winds its faces.
    std::vector<std::uint32_t> indices;
    constexpr std::uint32_t row = kGridCells + 1;
    for (std::uint32_t z = 0; z < kGridCells; ++z) {
        for (std::uint32_t x = 0; x < kGridCells; ++x) {
            std::uint32_t a = z * row + x;
            // Points are stored row by row, so a + row is the neighbour one step along z. The
            // first cell gives 0, 1, 65 and 1, 66, 65: two triangles sharing the diagonal 1 to 65
            // and wound the same way.
            indices.insert(indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
    }
    indexCount_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(Vector2)),
                 points.data(), GL_STATIC_DRAW);
    // The vertex array object remembers this binding, so it must be made while vertexArray_ is
    // bound and left in place until that is unbound. Draw then needs to bind only the vertex
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
    glBindVertexArray(0);
}

Water::~Water() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

Vector2 Water::GridCenter(const Vector3& center) {
    return {std::round(center.x / kSnap) * kSnap, std::round(center.z / kSnap) * kSnap};
}

bool Water::FillsView(const Matrix4x4& inverseViewProjection, const Vector3& center, float radius,
                      float waveHeight) {
    // The surface lies between the two planes at plus and minus the wave height, a height field
    // over the grid's square. A ray that crosses both planes inside the square, in front of the
    // near plane and short of the far one, meets the surface on the way. The corners of the
    // view map to the corners of a convex patch of each plane, so if all four rays do, every
    // pixel's ray does. The square is trimmed by a step of the grid's movement and the last
    // part of its reach, for the coarse outer cells.
    Vector2 grid = GridCenter(center);
    float half = radius * 0.95f - kSnap;
    float crest = std::fabs(waveHeight);
    if (!(half > 0.0f)) return false;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            Vector4 nearPoint = inverseViewProjection * Vector4(x, y, -1.0f, 1.0f);
            Vector4 farPoint = inverseViewProjection * Vector4(x, y, 1.0f, 1.0f);
            if (!(nearPoint.w > 0.0f && farPoint.w > 0.0f)) return false;
            Vector3 from = Vector3(nearPoint) / nearPoint.w;
            Vector3 along = Vector3(farPoint) / farPoint.w - from;
            if (!(along.y < 0.0f)) return false;
            for (float level : {crest, -crest}) {
                // The share of the way from the near plane to the far one, where depth is linear.
                float share = (level - from.y) / along.y;
                if (!(share > 0.0f && share < 0.98f)) return false;
                Vector3 at = from + along * share;
                if (std::fabs(at.x - grid.x) > half || std::fabs(at.z - grid.y) > half) {
                    return false;
                }
            }
        }
    }
    return true;
}

void Water::Draw(const Vector3& center, float radius, RenderStats& stats) {
    program_.Use();
    Vector2 grid = GridCenter(center);
    glUniform4f(area_, grid.x, grid.y, radius, kEvenShare);
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls += 1;
    stats.triangles += indexCount_ / 3;
}

}  // namespace engine::gl
