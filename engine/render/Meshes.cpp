/*
 * Generates the vertices, normals, texture coordinates and triangles of basic shapes. Round shapes
 * describe a profile in the (radial, y) plane and let Revolve sweep it round the y axis; boxes go
 * through BoxFaces, which lays a grid on each side and can round it. Both append to a Builder, so
 * one shape can be made of several sweeps, and Build then hands the arrays to Mesh, which checks
 * them. Vertices are shared within a sweep or a face but not between them, so each can carry
 * normals of its own.
 */
#include "engine/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine::meshes {

namespace {

// Collects one mesh's arrays. Add grows the three vertex arrays together, which keeps them at the
// equal lengths Mesh demands, and returns the index to use in Triangle.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Corners in the order Mesh expects: counter-clockwise seen from outside.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Moves the arrays out, so call it once, when the shape is complete.
    Mesh Build() {
        return Mesh(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    }
};

// One point of a profile turned about the y axis: its distance from the axis, its height and
// its normal in the (radial, y) plane.
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;
};

// Turns a profile about the y axis. The profile must run so that its normal is its direction
// turned clockwise in the (radial, y) plane (up the outside, outwards under a base); quads that
// touch the axis become triangles.
void Revolve(Builder& builder, const std::vector<ProfilePoint>& profile, int segments) {
    // Indices count from here, as an earlier sweep may already have filled part of the builder.
    auto first = static_cast<std::uint32_t>(builder.positions.size());
    // The last column repeats the first one's place with u = 1 instead of 0; sharing them would
    // squeeze the whole texture backwards into the last segment. With 4 segments a row has 5
    // vertices, so row 1, column 2 is first + 7.
    auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& point = profile[i];
        // Follows the point's number, not the distance along the profile, so unevenly spaced
        // points stretch the texture.
        float v = profile.size() > 1 ? static_cast<float>(i) / (profile.size() - 1) : 0.0f;
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / segments;
            float angle = u * 2.0f * kPi;
            Vector3 around(std::cos(angle), 0.0f, std::sin(angle));
            Vector3 position = around * point.radius + Vector3(0, point.y, 0);
            Vector3 normal = Normalized(around * point.normal.x + Vector3(0, point.normal.y, 0));
            builder.Add(position, normal, Vector2(u, v));
        }
    }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        // On the axis a whole row falls on one point, and the triangle with two corners there
        // would have no area. The row still has a vertex per column, each with its own normal and
        // u.
        bool lowOnAxis = profile[i].radius <= 0.0f;
        bool highOnAxis = profile[i + 1].radius <= 0.0f;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            std::uint32_t a = first + i * columns + j;
            std::uint32_t b = a + 1;
            std::uint32_t c = a + columns;
            std::uint32_t d = c + 1;
            if (!lowOnAxis) builder.Triangle(a, b, c);
            if (!highOnAxis) builder.Triangle(b, d, c);
        }
    }
}

// The six faces of a box, each a grid over the given coordinates per axis. With a radius the
// grid points are pushed onto a box rounded by it (its flat part spans `inner`).
void BoxFaces(Builder& builder, const Vector3& inner, float radius,
              const std::vector<float> (&coordinates)[3]) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // Taking the axes in cyclic order makes Cross(u, v) point along +axis, so the faces on
            // the negative side are the ones with uFirst set.
            int uAxis = (axis + 1) % 3;
            int vAxis = (axis + 2) % 3;
            Vector3 normal(0.0f);
            normal[axis] = sign;
            Vector3 uDirection(0.0f);
            uDirection[uAxis] = 1.0f;
            Vector3 vDirection(0.0f);
            vDirection[vAxis] = 1.0f;
            // Counter-clockwise from outside means Cross(u, v) points inwards.
            bool uFirst = Dot(Cross(uDirection, vDirection), normal) < 0.0f;
            const std::vector<float>& us = coordinates[uAxis];
            const std::vector<float>& vs = coordinates[vAxis];
            // In both cases this is half the box's full size, as `inner` has already had the
            // radius taken off.
            float faceOffset = sign * (inner[axis] + radius);
            auto first = static_cast<std::uint32_t>(builder.positions.size());
            for (std::size_t t = 0; t < vs.size(); ++t) {
                for (std::size_t s = 0; s < us.size(); ++s) {
                    Vector3 onBox(0.0f);
                    onBox[axis] = faceOffset;
                    onBox[uAxis] = us[s];
                    onBox[vAxis] = vs[t];
                    // The nearest point of the inner box; the vertex goes `radius` away from it
                    // towards the grid point. With inner 0.4 and radius 0.1, the grid point (0.5,
                    // 0.5, 0) has core (0.4, 0.4, 0) and moves to about (0.471, 0.471, 0). Two
                    // faces meeting at an edge compute the same position and normal there, so the
                    // rounding shades without a seam.
                    Vector3 core = glm::clamp(onBox, -inner, inner);
                    Vector3 outward = Normalized(onBox - core);
                    // Without rounding the grid point is its own core and gives no direction, so
                    // the face's flat normal is used.
                    if (radius <= 0.0f || outward == Vector3(0.0f)) outward = normal;
                    Vector3 position = radius > 0.0f ? core + outward * radius : onBox;
                    // Divides by the number of cells, so each axis needs at least two grid lines;
                    // both callers supply them.
                    Vector2 uv(static_cast<float>(s) / (us.size() - 1),
                               static_cast<float>(t) / (vs.size() - 1));
                    builder.Add(position, outward, uv);
                }
            }
            auto row = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t t = 0; t + 1 < vs.size(); ++t) {
                for (std::uint32_t s = 0; s + 1 < row; ++s) {
                    std::uint32_t a = first + t * row + s;
                    std::uint32_t b = a + 1;
                    std::uint32_t c = a + row;
                    std::uint32_t d = c + 1;
                    if (uFirst) {
                        builder.Triangle(a, b, c);
                        builder.Triangle(b, d, c);
                    } else {
                        builder.Triangle(a, c, b);
                        builder.Triangle(b, c, d);
                    }
                }
            }
        }
    }
}

}  // namespace

Mesh Box(const Vector3& size) {
    // A negative size gives the same box as a positive one; a mirrored one would turn its faces
    // inwards.
    Vector3 half = glm::abs(size) * 0.5f;
    std::vector<float> coordinates[3];
    for (int axis = 0; axis < 3; ++axis)
        coordinates[axis] = {-half[axis], half[axis]};
    Builder builder;
    BoxFaces(builder, half, 0.0f, coordinates);
    return builder.Build();
}

Mesh RoundedBox(const Vector3& size, float radius, int segments) {
    Vector3 half = glm::abs(size) * 0.5f;
    // The limit keeps `inner` from going negative, which would cross the bounds of the clamp in
    // BoxFaces.
    radius = Clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0.0f) return Box(size);
    segments = std::max(segments, 1);
    Vector3 inner = half - Vector3(radius);
    // Grid lines at even angles round each rounded edge: offsets r tan(theta) past the flat part.
    std::vector<float> coordinates[3];
    // Lines run in ascending order from -half to +half. Each face takes 45 degrees of an edge's
    // 90, in `segments` steps. For a side of 1, radius 0.1 and 3 segments, the angles 45, 30, 15
    // and 0 give -0.5, -0.458, -0.427 and -0.4, and the second loop mirrors them.
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<float>& line = coordinates[axis];
        for (int k = 0; k <= segments; ++k) {
            float theta = 0.25f * kPi * static_cast<float>(segments - k) / segments;
            line.push_back(-inner[axis] - radius * std::tan(theta));
        }
        for (int k = 0; k <= segments; ++k) {
            float theta = 0.25f * kPi * static_cast<float>(k) / segments;
            float coordinate = inner[axis] + radius * std::tan(theta);
            // A side no longer than the rounding has no flat part: its two middle lines meet.
            if (k == 0 && coordinate <= line.back()) continue;
            line.push_back(coordinate);
        }
    }
    Builder builder;
    BoxFaces(builder, inner, radius, coordinates);
    return builder.Build();
}

Mesh Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        // Runs from -90 to 90 degrees, bottom pole first, which is the direction Revolve needs for
        // faces that look outwards.
        float angle = kPi * (static_cast<float>(i) / rings - 0.5f);
        // The poles are set to exactly 0, because the cosine of a rounded half pi may miss it and
        // Revolve's axis test would then fail.
        float r = i == 0 || i == rings ? 0.0f : std::cos(angle) * radius;
        profile.push_back({r, std::sin(angle) * radius, Vector2(std::cos(angle), std::sin(angle))});
    }
    Builder builder;
    Revolve(builder, profile, segments);
    return builder.Build();
}

Mesh Cylinder(float radius, float height, int segments) {
    // With equal radii the side normal comes out horizontal and the top gets its cap.
    return Cone(radius, height, segments, radius);
}

Mesh Cone(float radius, float height, int segments, float topRadius) {
    segments = std::max(segments, 3);
    radius = std::fabs(radius);
    topRadius = std::fabs(topRadius);
    float half = std::fabs(height) * 0.5f;
    // The side runs along (topRadius - radius, 2 half); turned clockwise that is this vector. For
    // radius 0.5, height 1 and a sharp tip it is (1, 0.5), about (0.894, 0.447) once normalised.
    Vector2 slant = Normalized(Vector2(2.0f * half, radius - topRadius));
    Builder builder;
    // Base, side and top are separate sweeps so that the rims have two sets of normals and stay
    // sharp. The base runs outwards and the top inwards, which makes their normals face down and
    // up.
    Revolve(builder, {{0.0f, -half, {0, -1}}, {radius, -half, {0, -1}}}, segments);
    Revolve(builder, {{radius, -half, slant}, {topRadius, half, slant}}, segments);
    if (topRadius > 0.0f)
        Revolve(builder, {{topRadius, half, {0, 1}}, {0.0f, half, {0, 1}}}, segments);
    return builder.Build();
}

Mesh Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    radius = std::fabs(radius);
    // Half the length between the two hemisphere centres. A height below 2 x radius gives 0, and
    // the shape becomes a sphere.
    float straight = std::max(std::fabs(height) * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    for (int end = 0; end < 2; ++end) {
        float centre = end == 0 ? -straight : straight;
        for (int i = 0; i <= rings; ++i) {
            // Skip the top's equator when there is no straight part: it is the bottom's.
            if (end == 1 && i == 0 && straight <= 0.0f) continue;
            // Goes from -90 to 0 degrees for the bottom end and from 0 to 90 for the top. The two
            // equators are neighbours in the profile, so the strip between them forms the straight
            // wall. Radius 0.5 and height 2 put the centres at -0.5 and 0.5 and the poles at -1
            // and 1.
            float angle = 0.5f * kPi * (static_cast<float>(end * rings + i) / rings - 1.0f);
            bool pole = (end == 0 && i == 0) || (end == 1 && i == rings);
            profile.push_back({pole ? 0.0f : std::cos(angle) * radius,
                               centre + std::sin(angle) * radius,
                               Vector2(std::cos(angle), std::sin(angle))});
        }
    }
    Builder builder;
    Revolve(builder, profile, segments);
    return builder.Build();
}

Mesh Torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= sides; ++i) {
        // The remainder brings the last point back to angle 0, so the tube closes exactly on its
        // first row while keeping a row of its own for v = 1.
        float angle = 2.0f * kPi * static_cast<float>(i % sides) / sides;
        Vector2 around(std::cos(angle), std::sin(angle));
        profile.push_back({majorRadius + around.x * minorRadius, around.y * minorRadius, around});
    }
    Builder builder;
    Revolve(builder, profile, segments);
    return builder.Build();
}

Mesh Grid(const Vector2& size, int cellsX, int cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    Builder builder;
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            Vector2 uv(static_cast<float>(x) / cellsX, static_cast<float>(z) / cellsZ);
            Vector3 position((uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y);
            builder.Add(position, Vector3(0, 1, 0), uv);
        }
    }
    // One more vertex than cells in a row. With 2 cells across, the cell at x = 1, z = 1 has the
    // corners 4, 5, 7 and 8.
    auto row = static_cast<std::uint32_t>(cellsX + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cellsZ); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cellsX); ++x) {
            std::uint32_t a = z * row + x;
            std::uint32_t b = a + 1;
            std::uint32_t c = a + row;
            std::uint32_t d = c + 1;
            // With b towards +x and c towards +z, Cross(c - a, b - a) is +y, so this order faces
            // up.
            builder.Triangle(a, b, c);
            builder.Triangle(b, d, c);
        }
    }
    return builder.Build();
}

}  // namespace engine::meshes
