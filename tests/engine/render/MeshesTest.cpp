/*
 * Checks the generated shapes as geometry: counts, normals, winding, closed surfaces, volume and
 * bounds, then the Mesh operations that check, transform, combine and tint. A table of shapes
 * drives three parameterised tests, which build each mesh afresh. The helpers work from positions
 * and indices alone, so winding and volume are judged apart from the normals stored in the mesh.
 * Their cross products share one order, which makes a triangle that faces outwards count as
 * positive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"

using engine::kPi;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

// The vertex count includes points repeated at the same position, such as box corners, which need
// a separate normal for each face.
struct ShapeCase {
    const char* name;
    std::function<Mesh()> make;
    int vertices;
    int triangles;
    // Analytic volume of the ideal shape, or 0 for an open surface.
    float volume;
    // Allowed relative shortfall of the faceted volume.
    float volumeTolerance;
    // The point of the shape's core nearest to a surface point: normals point away from it.
    std::function<Vector3(const Vector3&)> core;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const ShapeCase& row, std::ostream* out) {
    *out << row.name;
}

// Serves the shapes around the origin whose normals all have a part pointing away from it.
Vector3 Origin(const Vector3&) {
    return Vector3(0.0f);
}

// The result is not normalised: its length is twice the triangle's area, so zero means a
// degenerate triangle. The order c before b suits the engine's axes, x right, y up and z forward.
// Seen by a viewer looking along +z, (0,0,0), (1,0,0), (0,1,0) runs counter-clockwise and gives
// -z, towards the viewer.
Vector3 OutwardFaceNormal(const Mesh& mesh, int triangle) {
    const auto& p = mesh.positions();
    const auto& i = mesh.indices();
    Vector3 a = p[i[triangle * 3]];
    Vector3 b = p[i[triangle * 3 + 1]];
    Vector3 c = p[i[triangle * 3 + 2]];
    return engine::Cross(c - a, b - a);
}

// Volume enclosed by the triangles as wound: negative when they face inwards.
float SignedVolume(const Mesh& mesh) {
    const auto& p = mesh.positions();
    const auto& i = mesh.indices();
    // Each triangle forms a tetrahedron with the origin, and the signed sixths add up to the
    // enclosed volume. The sum means a volume only for a closed mesh. Adding in double keeps
    // rounding small over thousands of triangles.
    double volume = 0.0;
    for (std::size_t t = 0; t < i.size(); t += 3) {
        volume += engine::Dot(p[i[t]], engine::Cross(p[i[t + 2]], p[i[t + 1]])) / 6.0;
    }
    return static_cast<float>(volume);
}

// Directed edges between welded positions, counted.
std::map<std::pair<int, int>, int> DirectedEdges(const Mesh& mesh) {
    // Vertices split for normals or texture seams would look like open borders, so positions are
    // rounded to steps of 0.0001 first. Both 0.5 and 0.50001 become 5000 and share an id.
    std::map<std::tuple<long, long, long>, int> welded;
    std::vector<int> id;
    for (const Vector3& p : mesh.positions()) {
        auto key =
            std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        // For a position already present, emplace keeps the old entry, so the size serves as an id
        // only for new ones.
        id.push_back(welded.emplace(key, static_cast<int>(welded.size())).first->second);
    }
    std::map<std::pair<int, int>, int> edges;
    const auto& i = mesh.indices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        // The remainder closes the loop: corners 0 to 1, 1 to 2 and 2 back to 0.
        for (int k = 0; k < 3; ++k)
            ++edges[{id[i[t + k]], id[i[t + (k + 1) % 3]]}];
    }
    return edges;
}

class MeshesTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(MeshesTest, HasTheExpectedCountsAndUnitOutwardNormals) {
    const ShapeCase& shape = GetParam();
    Mesh mesh = shape.make();
    EXPECT_EQ(mesh.vertexCount(), shape.vertices);
    EXPECT_EQ(mesh.triangleCount(), shape.triangles);
    ASSERT_EQ(mesh.uvs().size(), mesh.positions().size());
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        Vector3 p = mesh.positions()[v];
        Vector3 n = mesh.normals()[v];
        ASSERT_NEAR(engine::Magnitude(n), 1.0f, 1e-4f) << "vertex " << v;
        // The vector from the core to the vertex points out of the solid, so a positive dot
        // product suffices even where the normal is not parallel to it, as on a box corner.
        ASSERT_GT(engine::Dot(n, p - shape.core(p)), 0.0f) << "vertex " << v << " faces inwards";
        ASSERT_GE(mesh.uvs()[v].x, 0.0f);
        ASSERT_LE(mesh.uvs()[v].x, 1.0f);
        ASSERT_GE(mesh.uvs()[v].y, 0.0f);
        ASSERT_LE(mesh.uvs()[v].y, 1.0f);
    }
}

TEST_P(MeshesTest, TrianglesWindCounterClockwiseFromOutside) {
    const ShapeCase& shape = GetParam();
    Mesh mesh = shape.make();
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        Vector3 face = OutwardFaceNormal(mesh, t);
        ASSERT_GT(engine::Magnitude(face), 0.0f) << "triangle " << t << " is degenerate";
        for (int k = 0; k < 3; ++k) {
            Vector3 n = mesh.normals()[mesh.indices()[t * 3 + k]];
            // Smooth normals lean away from the flat face, so only the sign is compared.
            ASSERT_GT(engine::Dot(face, n), 0.0f) << "triangle " << t << " winds the wrong way";
        }
    }
}

TEST_P(MeshesTest, ClosedShapesAreWatertightAndEncloseTheirVolume) {
    const ShapeCase& shape = GetParam();
    Mesh mesh = shape.make();
    auto edges = DirectedEdges(mesh);
    for (const auto& [edge, count] : edges) {
        // Neighbours with the same winding run along their common edge in opposite directions. A
        // direction used twice means that one of them is flipped or doubled.
        ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second
                            << " is shared by two triangles facing the same way";
        if (shape.volume > 0.0f) {
            // An open surface such as the grid is exempt, since its border edges have no partner.
            ASSERT_TRUE(edges.count({edge.second, edge.first}))
                << "edge " << edge.first << "-" << edge.second << " borders a hole";
        }
    }
    if (shape.volume > 0.0f) {
        float volume = SignedVolume(mesh);
        // Flat facets give slightly less than the ideal volume, so the upper limit leaves room for
        // rounding only, while the lower one allows for coarse shapes: 60 percent for the low-poly
        // sphere.
        EXPECT_LE(volume, shape.volume * 1.0001f);
        EXPECT_GE(volume, shape.volume * (1.0f - shape.volumeTolerance));
    }
}

// The rounded box is the Minkowski sum of its flat core and a ball.
float RoundedBoxVolume(Vector3 size, float r) {
    // The core is what remains after taking the radius off both ends of each side. For {1, 2, 3}
    // and 0.25 it is {0.5, 1.5, 2.5}: 1.875 for the core, 2.875 for the slabs on its faces, about
    // 0.884 for the rounded edges and 0.065 for the corners, about 5.70 in all against 6 for the
    // sharp box.
    Vector3 c = size - Vector3(2.0f * r);
    return c.x * c.y * c.z + 2.0f * r * (c.x * c.y + c.y * c.z + c.z * c.x) +
           kPi * r * r * (c.x + c.y + c.z) + 4.0f / 3.0f * kPi * r * r * r;
}

// Counts are written as products to show the layout. A sphere of 48 by 24 has 25 rings of 49
// points, the last point repeating the first so that the texture can close. Its two pole rows have
// one triangle per segment instead of two, hence 2 * 48 * 23.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshesTest,
    testing::Values(
        ShapeCase{"Box",
                  [] {
                      return meshes::Box({1, 2, 3});
                  },
                  24, 12, 6.0f, 0.0f, Origin},
        ShapeCase{"RoundedBox",
                  [] {
                      // Four steps at each end and one flat strip between them make 9 cells, or 10
                      // points, along every side.
                      return meshes::RoundedBox({1, 2, 3}, 0.25f, 4);
                  },
                  6 * 10 * 10, 6 * 2 * 9 * 9, RoundedBoxVolume({1, 2, 3}, 0.25f), 0.01f, Origin},
        // Rounded as far as it goes on its shortest side: no flat part left there.
        ShapeCase{"RoundedBoxFullyRound",
                  [] {
                      // Three steps at each end make 6 cells along a side of length 1; the side of
                      // length 2 keeps a flat strip and has 7.
                      return meshes::RoundedBox({1, 1, 2}, 0.5f, 3);
                  },
                  2 * 7 * 7 + 4 * 7 * 8, 2 * 2 * 6 * 6 + 4 * 2 * 6 * 7,
                  RoundedBoxVolume({1, 1, 2}, 0.5f), 0.02f, Origin},
        ShapeCase{"Sphere", [] { return meshes::Sphere(1.0f, 48, 24); }, 25 * 49, 2 * 48 * 23,
                  4.0f / 3.0f * kPi, 0.02f, Origin},
        ShapeCase{"LowPolySphere", [] { return meshes::Sphere(0.5f, 6, 3); }, 4 * 7, 2 * 6 * 2,
                  4.0f / 3.0f * kPi * 0.125f, 0.6f, Origin},
        ShapeCase{"Cylinder", [] { return meshes::Cylinder(0.5f, 2.0f, 48); }, 6 * 49, 4 * 48,
                  kPi * 0.25f * 2.0f, 0.01f, Origin},
        ShapeCase{"Cone", [] { return meshes::Cone(1.0f, 3.0f, 48); }, 4 * 49, 2 * 48,
                  kPi * 3.0f / 3.0f, 0.01f, Origin},
        ShapeCase{"Frustum", [] { return meshes::Cone(2.0f, 1.0f, 48, 1.0f); }, 6 * 49, 4 * 48,
                  kPi / 3.0f * (4.0f + 2.0f + 1.0f), 0.01f, Origin},
        ShapeCase{"Capsule", [] { return meshes::Capsule(0.5f, 3.0f, 48, 12); }, 26 * 49,
                  4 * 12 * 48, kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f, 0.01f, Origin},
        // Height below two radii is a sphere: the two equators are one.
        ShapeCase{"CapsuleWithoutMiddle", [] { return meshes::Capsule(0.5f, 0.5f, 24, 6); },
                  13 * 25, 2 * 24 * 11, 4.0f / 3.0f * kPi * 0.125f, 0.03f, Origin},
        ShapeCase{"Torus", [] { return meshes::Torus(1.0f, 0.25f, 48, 24); }, 25 * 49, 2 * 48 * 24,
                  2.0f * kPi* kPi * 1.0f * 0.0625f, 0.02f,
                  [](const Vector3& p) { return engine::Normalized(Vector3(p.x, 0, p.z)); }},
        ShapeCase{"Grid",
                  [] {
                      // The grid has no inside, so its core lies one unit below each point, which
                      // requires the normals to point up.
                      return meshes::Grid({4, 2}, 4, 3);
                  },
                  5 * 4, 2 * 4 * 3, 0.0f, 0.0f,
                  [](const Vector3& p) { return Vector3(p.x, -1.0f, p.z); }}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(MeshesBoundsTest, ShapesAreCentredOnTheirSize) {
    struct Case {
        Mesh mesh;
        Vector3 size;
    };
    // Even with 4 sides the round shapes must reach their full width, so their corners have to lie
    // on the x and z axes. The grid is flat, with a height of zero.
    for (const Case& c :
         {Case{meshes::Box({1, 2, 3}), {1, 2, 3}},
          Case{meshes::RoundedBox({2, 1, 1}, 0.3f), {2, 1, 1}},
          Case{meshes::Sphere(0.5f), {1, 1, 1}}, Case{meshes::Cylinder(0.5f, 3.0f, 4), {1, 3, 1}},
          Case{meshes::Capsule(0.5f, 2.0f, 4), {1, 2, 1}},
          Case{meshes::Grid({10, 6}, 2, 2), {10, 0, 6}}}) {
        EXPECT_NEAR(engine::Magnitude(c.mesh.bounds().center()), 0.0f, 1e-5f);
        EXPECT_NEAR(c.mesh.bounds().size().x, c.size.x, 1e-5f);
        EXPECT_NEAR(c.mesh.bounds().size().y, c.size.y, 1e-5f);
        EXPECT_NEAR(c.mesh.bounds().size().z, c.size.z, 1e-5f);
    }
}

TEST(MeshTest, RefusesDataTheGpuWouldReadOutOfBounds) {
    std::vector<Vector3> three(3, Vector3(0.0f));
    // In turn: an index one past the last vertex, a list that is not whole triangles, then too few
    // normals, texture coordinates and colours.
    EXPECT_THROW(Mesh(three, three, {}, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, {}, {0, 1}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, {Vector3(0.0f)}, {}, {0, 1, 2}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, {engine::Vector2(0.0f)}, {0, 1, 2}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, {}, {0, 1, 2}, {engine::colors::White}), std::invalid_argument);
    // Texture coordinates and colours may be left out entirely; when given, they must match the
    // vertices in number.
    EXPECT_NO_THROW(Mesh(three, three, {}, {0, 1, 2}));
}

TEST(MeshTest, TransformedMovesPointsTurnsNormalsAndKeepsMirroredShapesFacingOut) {
    Mesh box = meshes::Box({1, 1, 1});
    // The scale applies first, then the shift. The unit box is mirrored and doubled along x, then
    // centred at 5, with a width of 2.
    Matrix4x4 mirror = glm::translate(glm::mat4(1.0f), Vector3(5, 0, 0)) *
                       glm::scale(glm::mat4(1.0f), Vector3(-2, 1, 1));
    Mesh moved = box.Transformed(mirror);
    EXPECT_NEAR(moved.bounds().center().x, 5.0f, 1e-5f);
    EXPECT_NEAR(moved.bounds().size().x, 2.0f, 1e-5f);
    for (int t = 0; t < moved.triangleCount(); ++t) {
        Vector3 n = moved.normals()[moved.indices()[t * 3]];
        EXPECT_NEAR(engine::Magnitude(n), 1.0f, 1e-5f);
        // Mirroring reverses the winding, so Transformed must swap it back or the box would show
        // its inside.
        EXPECT_GT(engine::Dot(OutwardFaceNormal(moved, t), n), 0.0f) << "triangle " << t;
    }
    // Twice the unit box's volume, and positive only when the triangles still face outwards.
    EXPECT_NEAR(SignedVolume(moved), 2.0f, 1e-4f);
}

TEST(MeshTest, CombineOffsetsIndicesAndColoursEveryPart) {
    Mesh red = meshes::Box().Tinted(engine::colors::Red);
    Mesh plain =
        meshes::Sphere(0.5f, 6, 3).Transformed(glm::translate(glm::mat4(1.0f), Vector3(0, 2, 0)));
    // Only the first part has colours. The result needs one for every vertex, so the part without
    // them is filled with white, which leaves a colour unchanged when multiplied.
    Mesh both = Mesh::Combine({red, plain});
    EXPECT_EQ(both.vertexCount(), red.vertexCount() + plain.vertexCount());
    EXPECT_EQ(both.triangleCount(), red.triangleCount() + plain.triangleCount());
    ASSERT_EQ(both.colors().size(), static_cast<std::size_t>(both.vertexCount()));
    EXPECT_EQ(both.colors().front(), engine::colors::Red);
    EXPECT_EQ(both.colors().back(), engine::colors::White);
    // The second part's triangles still use its own vertices.
    std::uint32_t firstOfPlain = static_cast<std::uint32_t>(red.vertexCount());
    // Indices of the second part begin where those of the first end, each raised by the first
    // part's vertex count: with 24 box vertices, index 0 becomes 24.
    EXPECT_EQ(both.indices()[red.indices().size()], plain.indices().front() + firstOfPlain);
    EXPECT_NEAR(both.bounds().max.y, 2.5f, 1e-5f);
    // Tinting multiplies what is there.
    Mesh darker = red.Tinted(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Red times half grey gives 0.5 in the red channel and leaves the zeros at zero.
    EXPECT_EQ(darker.colors().front(), engine::Color(0.5f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
