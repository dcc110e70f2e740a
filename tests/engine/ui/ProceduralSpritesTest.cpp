/*
 * Samples chosen pixels of the generated UI sprites to pin down their outlines. A table pairs a
 * sprite name and a pixel with whether that pixel should be opaque; the loop looks the sprite up
 * by name and judges its alpha against one half. The lookup of an unknown name and the number of
 * sprites are checked last.
 */
#include <gtest/gtest.h>

#include "engine/ui/ProceduralSprites.h"

using engine::ProceduralSprites;

namespace {

float AlphaAt(const engine::Sprite& sprite, int x, int y) {
    return sprite.texture()->GetPixel(x, y).a;
}

TEST(ProceduralSpritesTest, ShapesAreWhiteMasksWithTheirOwnSilhouettes) {
    const ProceduralSprites sprites;
    struct Probe {
        const char* name;
        int x, y;
        bool opaque;
    };
    const Probe probes[] = {
        {"RoundedRect", 128, 128, true}, {"RoundedRect", 128, 1, true},  // straight edge
        {"RoundedRect", 2, 2, false},                                    // rounded corner
        {"Circle", 128, 128, true},      {"Circle", 10, 10, false},       {"Ring", 128, 128, false},
        {"Ring", 128, 240, true},        {"Star", 128, 240, true},        {"Star", 10, 128, false},
        {"Hand", 102, 215, true},        {"Hand", 102, 245, false},        // fingertip
        {"SpeakerOn", 180, 128, true},   {"SpeakerOn", 200, 128, false},   // a wave, a gap
        {"SpeakerOff", 199, 128, true},  {"SpeakerOff", 180, 128, false},  // the cross
    };
    for (const Probe& probe : probes) {
        auto sprite = sprites.Find(probe.name);
        ASSERT_TRUE(sprite) << probe.name;
        EXPECT_EQ(AlphaAt(*sprite, probe.x, probe.y) > 0.5f, probe.opaque)
            << probe.name << " at " << probe.x << ", " << probe.y;
        // Red is checked at transparent probes too: the shape lives in alpha, and the colour stays
        // white outside it.
        EXPECT_EQ(sprite->texture()->GetPixel(probe.x, probe.y).r, 1.0f) << probe.name;
    }
    EXPECT_EQ(sprites.Find("Banner"), nullptr);
    EXPECT_EQ(sprites.all().size(), 7u);
}

}  // namespace
