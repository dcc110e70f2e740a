/*
 * Checks generated shape textures by sampling a few pixels, then the bounds handling of plain
 * textures and the mapping of sprite regions to texture coordinates. The shapes share one
 * parameterised test: each case carries a function that makes the texture and the alpha expected
 * at chosen points.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/render/Textures.h"

using engine::Texture;
using engine::Vector2;
namespace textures = engine::textures;

namespace {

struct ShapeCase {
    const char* name;
    std::function<Texture()> make;
    // Points as fractions of the side, with the alpha expected there.
    std::vector<std::pair<Vector2, float>> samples;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.name;
}

class TexturesTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(TexturesTest, AreWhiteWithTheShapeInAlpha) {
    const ShapeCase& shape = GetParam();
    Texture texture = shape.make();
    ASSERT_EQ(texture.width(), 64);
    ASSERT_EQ(texture.height(), 64);
    for (const auto& [where, alpha] : shape.samples) {
        engine::Color pixel =
            texture.GetPixel(static_cast<int>(where.x * 64), static_cast<int>(where.y * 64));
        // A pixel is 1/32 of the radius, so a sample can be slightly off its point. For the soft
        // circle, 0.75 picks pixel 48, just past halfway to the edge, and the tolerance covers the
        // difference from 0.5.
        EXPECT_NEAR(pixel.a, alpha, 0.05f) << "at " << where.x << ", " << where.y;
        if (pixel.a > 0.0f) {
            EXPECT_EQ(pixel.r, 1.0f);
        }
    }
}

// The last argument names each run after its case, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TexturesTest,
    testing::Values(
        ShapeCase{"Circle",
                  [] { return textures::Circle(64); },
                  {{{0.5f, 0.5f}, 1}, {{0.02f, 0.5f}, 1}, {{0.03f, 0.03f}, 0}, {{0.9f, 0.9f}, 0}}},
        ShapeCase{"SoftCircle",
                  [] { return textures::SoftCircle(64); },
                  {{{0.5f, 0.5f}, 1}, {{0.75f, 0.5f}, 0.5f}, {{0.02f, 0.5f}, 0}}},
        ShapeCase{"Ring",
                  [] { return textures::Ring(64, 0.25f); },
                  {{{0.5f, 0.5f}, 0}, {{0.06f, 0.5f}, 1}, {{0.5f, 0.94f}, 1}, {{0.3f, 0.5f}, 0}}},
        // Five points, the first straight up: a tip at the top, a gap straight down.
        ShapeCase{
            "Star",
            [] { return textures::Star(64, 5, 0.4f); },
            {{{0.5f, 0.5f}, 1}, {{0.5f, 0.95f}, 1}, {{0.5f, 0.08f}, 0}, {{0.05f, 0.05f}, 0}}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(TextureTest, IgnoresPixelsOutsideIt) {
    Texture texture("t", 4, 2);
    // Columns run from 0 to 3. Unchecked, in a row-by-row layout, x = 4 in row 0 would hit the
    // first pixel of row 1, and x = -1 in row 1 the last of row 0, so the whole buffer is
    // searched.
    texture.SetPixel(4, 0, engine::colors::White);
    texture.SetPixel(-1, 1, engine::colors::White);
    for (std::uint8_t byte : texture.pixels())
        EXPECT_EQ(byte, 0);
    EXPECT_EQ(texture.GetPixel(0, 2), engine::colors::Clear);
    // Sizes below one are raised to one: a single pixel of four bytes.
    Texture empty("empty", 0, -3);
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.pixels().size(), 4u);
}

TEST(SpriteTest, MapsItsRegionToTextureCoordinatesWithinTheTexture) {
    auto atlas = std::make_shared<const Texture>("atlas", 64, 32);
    engine::Sprite whole("whole", atlas);
    EXPECT_EQ(whole.uvMin(), Vector2(0, 0));
    EXPECT_EQ(whole.uvMax(), Vector2(1, 1));
    engine::Sprite middle("middle", atlas, 16, 8, 32, 16);
    EXPECT_EQ(middle.uvMin(), Vector2(0.25f, 0.25f));
    EXPECT_EQ(middle.uvMax(), Vector2(0.75f, 0.75f));
    // The region spans x from 48 to 80 and y from -8 to 16, and is cut to the 64 by 32 texture: u
    // from 48/64 to 1, v from 0 to 16/32.
    engine::Sprite overhanging("overhanging", atlas, 48, -8, 32, 24);
    EXPECT_EQ(overhanging.uvMin(), Vector2(0.75f, 0.0f));
    EXPECT_EQ(overhanging.uvMax(), Vector2(1.0f, 0.5f));
    EXPECT_THROW(engine::Sprite("none", nullptr), std::invalid_argument);
}

}  // namespace
