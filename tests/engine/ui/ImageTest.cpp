/*
 * Builds meshes straight from an Image, with no scene or canvas, and checks their geometry. A mesh
 * is a plain list of vertices, three to a triangle, so helpers can test whether a point is covered
 * and sum the area. Coverage shows that the right part is drawn, and the area that nothing is
 * missing or doubled. Quads are checked by their opposite corners, vertices 0 and 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/engine/math/MathExpect.h"

using engine::FillMethod;
using engine::FillOrigin;
using engine::Image;
using engine::ImageType;
using engine::Rect;
using engine::UiVertex;
using engine::Vector2;
using math_expect::Near;

namespace {

// The origin is its centre, so each quadrant measures 100 by 50.
const Rect kArea{{-100, -50}, {200, 100}};

// Each side value is a cross product whose sign tells on which side of an edge p lies. With no two
// signs opposed p is inside, so both windings work and a point on an edge counts.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto side = [](Vector2 p, Vector2 a, Vector2 b) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool Covers(const std::vector<UiVertex>& mesh, Vector2 p) {
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        if (InTriangle(p, mesh[i].position, mesh[i + 1].position, mesh[i + 2].position)) {
            return true;
        }
    }
    return false;
}

// Takes each triangle's area as positive whatever its winding, so triangles that overlap count
// twice and push the sum over the expected share.
float Area(const std::vector<UiVertex>& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const Vector2 ab = mesh[i + 1].position - mesh[i].position;
        const Vector2 ac = mesh[i + 2].position - mesh[i].position;
        area += std::fabs(ab.x * ac.y - ab.y * ac.x) * 0.5f;
    }
    return area;
}

std::vector<UiVertex> FilledMesh(FillMethod method, FillOrigin origin, float amount,
                                 bool clockwise = true) {
    Image image;
    image.type = ImageType::Filled;
    image.fillMethod = method;
    image.fillOrigin = origin;
    image.fillClockwise = clockwise;
    image.SetFillAmount(amount);
    return image.BuildMesh(kArea);
}

std::shared_ptr<const engine::Sprite> SpriteOfSize(int width, int height) {
    return std::make_shared<const engine::Sprite>(
        "test", std::make_shared<const engine::Texture>("test", width, height));
}

TEST(ImageTest, FillAmountIsClampedToAFraction) {
    struct Case {
        float set, read;
    };
    const Case cases[] = {{0.3f, 0.3f},
                          {-1.0f, 0.0f},
                          {2.0f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    // Comparisons with NaN are false, so a plain min and max cannot be counted on to clamp it;
    // here it has to read as an empty fill.
    for (const Case& c : cases) {
        Image image;
        image.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.read) << c.set;
    }
}

TEST(ImageTest, RadialFillSweepsFromItsOriginInItsDirection) {
    // Sample points in the middle of each quadrant of the rectangle.
    const Vector2 topRight{50, 25}, bottomRight{50, -25}, bottomLeft{-50, -25}, topLeft{-50, 25};
    struct Case {
        const char* name;
        FillOrigin origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> covered, uncovered;
    };
    const Case cases[] = {
        {"quarter clockwise from the top",
         FillOrigin::Start,
         true,
         0.25f,
         {topRight},
         {bottomRight, bottomLeft, topLeft}},
        {"quarter anticlockwise from the top",
         FillOrigin::Top,
         false,
         0.25f,
         {topLeft},
         {topRight, bottomRight, bottomLeft}},
        {"quarter clockwise from the right",
         FillOrigin::Right,
         true,
         0.25f,
         {bottomRight},
         {topRight, bottomLeft, topLeft}},
        {"half clockwise from the left",
         FillOrigin::Left,
         true,
         0.5f,
         {topLeft, topRight},
         {bottomLeft, bottomRight}},
        {"three quarters from the bottom",
         FillOrigin::Bottom,
         true,
         0.75f,
         {bottomLeft, topLeft, topRight},
         {bottomRight}},
        {"an empty fill",
         FillOrigin::Start,
         true,
         0.0f,
         {},
         {topRight, bottomRight, bottomLeft, topLeft}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start means the top for a radial fill. From an axis, a quarter turn covers one whole
        // quadrant: 0.25 of 20000 is 5000, and three quarters are 15000.
        const auto mesh = FilledMesh(FillMethod::Radial360, c.origin, c.amount, c.clockwise);
        for (Vector2 p : c.covered)
            EXPECT_TRUE(Covers(mesh, p)) << p.x << ", " << p.y;
        for (Vector2 p : c.uncovered)
            EXPECT_FALSE(Covers(mesh, p)) << p.x << ", " << p.y;
        // Every eighth of a turn covers an eighth of the rectangle, out to its corners.
        EXPECT_NEAR(Area(mesh), kArea.width() * kArea.height() * c.amount, 1e-2f);
    }
}

TEST(ImageTest, RadialFillTexturesMatchTheirPlaceOnTheRectangle) {
    // A fill of 0.6 stops partway through a quadrant, so its cut edge needs texture coordinates of
    // its own. Position (50, 25) would map to (150 / 200, 75 / 100) = (0.75, 0.75).
    for (const UiVertex& v : FilledMesh(FillMethod::Radial360, FillOrigin::Start, 0.6f)) {
        EXPECT_TRUE(Near(v.uv, (v.position - kArea.min()) / kArea.size, 1e-5f));
    }
}

TEST(ImageTest, LinearFillsCoverTheirShareFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        Rect drawn, uv;
    };
    const Case cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         FillOrigin::Start,
         {{-100, -50}, {60, 100}},
         {{0, 0}, {0.3f, 1}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         {{40, -50}, {60, 100}},
         {{0.7f, 0}, {0.3f, 1}}},
        {"vertical from the top",
         FillMethod::Vertical,
         FillOrigin::Top,
         {{-100, 20}, {200, 30}},
         {{0, 0.7f}, {1, 0.3f}}},
        {"vertical ignores a horizontal origin",
         FillMethod::Vertical,
         FillOrigin::Right,
         {{-100, -50}, {200, 30}},
         {{0, 0}, {1, 0.3f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fill of 0.3 draws 60 of the 200 units across or 30 of the 100 up. From the right that
        // is x from 40 to 100 with u from 0.7 to 1. A vertical fill given Right starts at the
        // bottom.
        const auto mesh = FilledMesh(c.method, c.origin, 0.3f);
        ASSERT_EQ(mesh.size(), 6u);
        EXPECT_TRUE(Near(mesh[0].position, c.drawn.min(), 1e-3f));
        EXPECT_TRUE(Near(mesh[2].position, c.drawn.max(), 1e-3f));
        EXPECT_TRUE(Near(mesh[0].uv, c.uv.min(), 1e-5f));
        EXPECT_TRUE(Near(mesh[2].uv, c.uv.max(), 1e-5f));
    }
}

TEST(ImageTest, SlicedImagesKeepTheirCornersAtAnySize) {
    Image image;
    image.type = ImageType::Sliced;
    image.sprite = SpriteOfSize(256, 256);
    image.sliceBorder = 64;

    auto mesh = image.BuildMesh(Rect{{0, 0}, {400, 200}});
    // Three by three cells of two triangles each. The last vertex of all is the lower right corner
    // of the top-right cell, hence y = 200 - 64 = 136.
    ASSERT_EQ(mesh.size(), 9u * 6u);
    // The bottom-left cell is the sprite's corner, unstretched.
    EXPECT_TRUE(Near(mesh[2].position, Vector2(64, 64)));
    EXPECT_TRUE(Near(mesh[2].uv, Vector2(0.25f, 0.25f)));
    // The top-right cell ends at the rectangle's corner.
    EXPECT_TRUE(Near(mesh.back().position, Vector2(400, 136)));

    // Half the pixels per unit... or a rectangle too small: the corners shrink to fit.
    image.pixelsPerUnitMultiplier = 2;
    // A multiplier of 2 halves the border in units: 64 / 2 = 32.
    EXPECT_TRUE(Near(image.BuildMesh(Rect{{0, 0}, {400, 200}})[2].position, Vector2(32, 32)));
    image.pixelsPerUnitMultiplier = 1;
    mesh = image.BuildMesh(Rect{{0, 0}, {100, 60}});
    // Two borders of 64 do not fit in 100 or in 60, so each axis is cut to half its own length, 50
    // and 30. The middle cells shrink to nothing and the corners still fill the whole 6000.
    EXPECT_TRUE(Near(mesh[2].position, Vector2(50, 30)));
    EXPECT_NEAR(Area(mesh), 100.0f * 60.0f, 1e-2f);
}

TEST(ImageTest, PreserveAspectCentresTheSpriteWithItsProportions) {
    Image image;
    image.sprite = SpriteOfSize(256, 128);
    image.preserveAspect = true;
    const auto mesh = image.BuildMesh(Rect{{0, 0}, {400, 400}});
    // A 2:1 sprite in a 400 square becomes 400 x 200, leaving 100 above and below.
    EXPECT_TRUE(Near(mesh[0].position, Vector2(0, 100)));
    EXPECT_TRUE(Near(mesh[2].position, Vector2(400, 300)));
    // With no width there is nothing to fit or draw, so the mesh is empty.
    EXPECT_TRUE(image.BuildMesh(Rect{{0, 0}, {0, 400}}).empty());
}

}  // namespace
