/*
 * Turns a theme and a spot on the ground into coloured mesh parts, appended to the caller's
 * painted or glowing list; nothing is baked or drawn here. Trees and shrubs pick their shape from
 * the theme's flora, while rocks, stores and lanterns keep one design and take only their colours
 * from the theme. Variation comes from the caller's random generator, so adding or removing a draw
 * in one prop also shifts whatever is drawn from that generator afterwards.
 */
#include "content/Props.h"

#include <cmath>

#include "content/Modeling.h"
#include "engine/math/Mathf.h"
#include "engine/render/Meshes.h"
#include "engine/runtime/Random.h"

namespace content::props {

namespace {

using engine::Color;
using engine::Vector3;
using modeling::Part;
using modeling::Shade;
namespace meshes = engine::meshes;

// A point `distance` along a direction turned `yaw` degrees from forward and tipped `pitch`
// degrees from the vertical.
Vector3 Along(float yaw, float pitch, float distance) {
    // The sine of the pitch spreads the point sideways and the cosine lifts it. Pitch 0 is
    // straight up and 90 is level: with distance 1, yaw 0 and pitch 90 give (0, 0, 1), and yaw 90
    // gives (1, 0, 0).
    float y = yaw * engine::kDeg2Rad;
    float p = pitch * engine::kDeg2Rad;
    return Vector3(std::sin(p) * std::sin(y), std::cos(p), std::sin(p) * std::cos(y)) * distance;
}

void Palm(Parts& parts, const Theme& theme, const Vector3& base, float height, float yaw,
          engine::Random& random) {
    // A trunk of leaning rings that curves as it climbs.
    constexpr int kSegments = 5;
    // Walks up the trunk: it holds the foot of the next segment, and after the loop the crown from
    // which the fronds and coconuts hang.
    Vector3 point = base;
    float lean = random.Range(8.0f, 16.0f);
    for (int i = 0; i < kSegments; ++i) {
        // The tilt grows from half the lean to nine tenths of it. A lean of 10 gives segments at
        // 5, 6, 7, 8 and 9 degrees, which is the curve of the trunk.
        float tilt = lean * (0.5f + 0.5f * static_cast<float>(i) / kSegments);
        Vector3 step = Along(yaw, tilt, height / kSegments);
        float radius = engine::Lerp(0.24f, 0.15f, static_cast<float>(i) / kSegments);
        Color ring = i % 2 == 0 ? theme.trunk : Shade(theme.trunk, -0.15f);
        // A cylinder is placed by its middle, hence half a step. The extra 5 percent of length
        // overlaps the neighbours and hides the gaps that would open where the tilt changes.
        parts.painted.push_back(Part(meshes::Cylinder(radius, height / kSegments * 1.05f, 7), ring,
                                     point + step * 0.5f, Vector3(tilt, yaw, 0)));
        point += step;
    }
    // Seven drooping fronds and a bunch of coconuts.
    for (int i = 0; i < 7; ++i) {
        // Fronds are about 51 degrees apart with up to 12 of jitter each, so two neighbours stay
        // at least 27 degrees apart and never coincide.
        float frondYaw = yaw + 360.0f / 7.0f * static_cast<float>(i) + random.Range(-12, 12);
        Color leaf = i % 2 == 0 ? theme.leaves : Shade(theme.leaves, -0.12f);
        // Puts the middle of the frond about 1.33 out and 0.43 up from the crown. Half of its 2.6
        // length then reaches back almost to the trunk, and the 18-degree tip below turns the
        // outer end down.
        Vector3 reach = Along(frondYaw, 72.0f, 1.4f);
        parts.painted.push_back(Part(meshes::Box(Vector3(0.55f, 0.08f, 2.6f)), leaf,
                                     point + reach + Vector3(0, -0.35f, 0),
                                     Vector3(18, frondYaw, 0)));
    }
    for (int i = 0; i < 3; ++i) {
        // About 0.19 out and, after the drop of 0.25, 0.14 below the crown, so the nuts nestle
        // under the fronds.
        Vector3 nut = Along(yaw + 120.0f * static_cast<float>(i), 60.0f, 0.22f);
        parts.painted.push_back(Part(meshes::Sphere(0.16f, 7, 5), Shade(theme.trunk, -0.35f),
                                     point + nut + Vector3(0, -0.25f, 0)));
    }
}

void BroadleafTree(Parts& parts, const Theme& theme, const Vector3& base, float height,
                   engine::Random& random) {
    parts.painted.push_back(
        Part(meshes::Cylinder(0.3f, height, 7), theme.trunk, base + Vector3(0, height * 0.5f, 0)));
    // A canopy of three lumpy crowns.
    for (int i = 0; i < 3; ++i) {
        Vector3 offset(random.Range(-0.9f, 0.9f), random.Range(-0.3f, 0.5f),
                       random.Range(-0.9f, 0.9f));
        // Crowns of this radius are squashed to three quarters of their height and overlap, since
        // their offsets are smaller than their radii.
        float size = random.Range(1.5f, 2.1f);
        Color leaf = i == 1 ? Shade(theme.leaves, 0.12f) : theme.leaves;
        parts.painted.push_back(
            Part(meshes::Sphere(size, 8, 6), leaf, base + Vector3(0, height + 0.4f, 0) + offset,
                 Vector3(0, random.Range(0, 90), 0), Vector3(1.0f, 0.75f, 1.0f)));
    }
    // Bright fruit among the leaves.
    for (int i = 0; i < 4; ++i) {
        // The distance of 1.9 lies within the crowns' range of radii, and the steep pitch keeps
        // the fruit on the sides of the canopy, 1.46 to 1.87 out from the trunk line.
        Vector3 fruit = Along(random.Range(0, 360), random.Range(50, 80), 1.9f);
        parts.painted.push_back(Part(meshes::Sphere(0.2f, 6, 4), theme.accent,
                                     base + Vector3(0, height + 0.2f, 0) + fruit));
    }
}

void Pine(Parts& parts, const Theme& theme, const Vector3& base, float height,
          engine::Random& random) {
    // The trunk covers only the lowest 0.35 of the height, because the first tier starts at 0.25
    // and hides the rest.
    parts.painted.push_back(Part(meshes::Cylinder(0.22f, height * 0.35f, 6), theme.trunk,
                                 base + Vector3(0, height * 0.17f, 0)));
    // Three tiers, each under a cap of snow.
    for (int tier = 0; tier < 3; ++tier) {
        float t = static_cast<float>(tier) / 3.0f;
        // The fraction stops at two thirds, so the radius never gets down to 0.7. A pine of height
        // 5 has tiers of 1.5, 1.23 and 0.97.
        float radius = engine::Lerp(1.5f, 0.7f, t) * height / 5.0f;
        // Tiers start a quarter of the height apart but are 0.36 of it tall, so each one covers
        // the tip of the one below. The topmost tip therefore ends at 1.11 times the height.
        float y = height * (0.25f + 0.25f * static_cast<float>(tier));
        // Tier and cap share this turn so that their seven facets line up.
        float yaw = random.Range(0, 60);
        parts.painted.push_back(Part(meshes::Cone(radius, height * 0.36f, 7), theme.leaves,
                                     base + Vector3(0, y + height * 0.18f, 0), Vector3(0, yaw, 0)));
        // The cap spans 0.22 to 0.38 of the height above the tier's foot, just over the tip at
        // 0.36, and is wider there than the cone it covers.
        parts.painted.push_back(Part(meshes::Cone(radius * 0.62f, height * 0.16f, 7), theme.accent,
                                     base + Vector3(0, y + height * 0.3f, 0), Vector3(0, yaw, 0)));
    }
}

void BasaltSpire(Parts& parts, const Theme& theme, const Vector3& base, float height,
                 engine::Random& random) {
    // Black hexagonal columns of different heights, with a glowing seam at their feet.
    for (int i = 0; i < 4; ++i) {
        Vector3 offset(random.Range(-0.7f, 0.7f), 0, random.Range(-0.7f, 0.7f));
        // The given height is a ceiling, not a promise: all four columns may come out shorter.
        // Half of h lifts the column to stand on the ground.
        float h = height * random.Range(0.45f, 1.0f);
        parts.painted.push_back(Part(meshes::Cylinder(random.Range(0.35f, 0.55f), h, 6),
                                     i % 2 == 0 ? theme.rock : Shade(theme.rock, 0.1f),
                                     base + offset + Vector3(0, h * 0.5f, 0),
                                     Vector3(random.Range(-6, 6), random.Range(0, 60), 0)));
    }
    // Goes to the glowing list, unlike the columns. At 0.06 thick and lifted 0.03, its underside
    // lies level with the base.
    parts.glowing.push_back(Part(meshes::Cylinder(1.2f, 0.06f, 8), theme.accent,
                                 base + Vector3(0, 0.03f, 0), Vector3(0, random.Range(0, 45), 0),
                                 Vector3(1.0f, 1.0f, 0.6f)));
}

void Lollipop(Parts& parts, const Theme& theme, const Vector3& base, float height, float yaw,
              engine::Random& random) {
    parts.painted.push_back(
        Part(meshes::Cylinder(0.1f, height, 6), theme.trunk, base + Vector3(0, height * 0.5f, 0)));
    // A swirled disc: rings of alternating colour.
    Color colors[] = {theme.leaves, engine::colors::White, theme.accent};
    // Chooses which colour takes the outer ring; the remainder below wraps round the three.
    // Starting at 2 gives accent, leaves, white from the outside in.
    int first = random.Index(3);
    for (int ring = 0; ring < 3; ++ring) {
        // Radii are 1.1, 0.77 and 0.44. Each smaller ring is 0.02 thicker, so it stands 0.01 proud
        // on both faces; with equal thickness the faces would coincide and flicker.
        float radius = 1.1f - 0.33f * static_cast<float>(ring);
        parts.painted.push_back(Part(
            meshes::Cylinder(radius, 0.3f + 0.02f * static_cast<float>(ring), 14),
            colors[(first + ring) % 3], base + Vector3(0, height + 0.9f, 0), Vector3(90, yaw, 0)));
    }
}

}  // namespace

// Scales the height to suit the chosen shape. The yaw matters only to palms and lollipops; the
// other shapes turn themselves at random or have no heading.
void Tree(Parts& parts, const Theme& theme, const Vector3& base, float height, float yaw,
          engine::Random& random) {
    switch (theme.flora) {
        case Flora::Palms:
            Palm(parts, theme, base, height, yaw, random);
            break;
        case Flora::Jungle:
            // Jungles mix both kinds evenly. This draw happens in no other flora, so changing the
            // theme also changes the random sequence.
            if (random.Value() < 0.5f) {
                BroadleafTree(parts, theme, base, height * 0.8f, random);
            } else {
                Palm(parts, theme, base, height, yaw, random);
            }
            break;
        case Flora::Pines:
            Pine(parts, theme, base, height * 1.1f, random);
            break;
        case Flora::Basalt:
            BasaltSpire(parts, theme, base, height * 0.7f, random);
            break;
        case Flora::Lollipops:
            Lollipop(parts, theme, base, height * 0.6f, yaw, random);
            break;
    }
}

void Shrub(Parts& parts, const Theme& theme, const Vector3& base, float size,
           engine::Random& random) {
    switch (theme.flora) {
        case Flora::Palms:
        case Flora::Jungle:
            // A bush with a few flowers.
            for (int i = 0; i < 3; ++i) {
                // Offsets are multiplied by size below, so a bush keeps its proportions at any
                // scale.
                Vector3 offset(random.Range(-0.5f, 0.5f), 0, random.Range(-0.5f, 0.5f));
                parts.painted.push_back(
                    Part(meshes::Sphere(size * random.Range(0.45f, 0.65f), 7, 5),
                         i == 0 ? theme.grass : Shade(theme.grass, -0.15f),
                         base + offset * size + Vector3(0, size * 0.25f, 0)));
            }
            for (int i = 0; i < 3; ++i) {
                Vector3 offset(random.Range(-0.6f, 0.6f), 0, random.Range(-0.6f, 0.6f));
                // Flowers sit at 0.55 of the size, lower than the tops of the leaf spheres at 0.70
                // to 0.90, so they show where their offset carries them out through the side.
                parts.painted.push_back(Part(meshes::Sphere(size * 0.12f, 5, 4), theme.accent,
                                             base + offset * size + Vector3(0, size * 0.55f, 0)));
            }
            break;
        case Flora::Pines:
            // The drift takes the theme's sand colour to match the ground. Flattened to half
            // height and centred just above the base, it rises 0.45 of the size and is buried for
            // another 0.25.
            parts.painted.push_back(Part(meshes::Sphere(size * 0.7f, 8, 5), theme.sand,
                                         base + Vector3(0, size * 0.1f, 0), {},
                                         Vector3(1.4f, 0.5f, 1.0f)));
            break;
        case Flora::Basalt:
            parts.glowing.push_back(Part(
                meshes::Cylinder(size * 0.7f, 0.05f, 7), theme.accent, base + Vector3(0, 0.03f, 0),
                Vector3(0, random.Range(0, 60), 0), Vector3(1.0f, 1.0f, 0.5f)));
            break;
        case Flora::Lollipops:
            // A gumdrop.
            parts.painted.push_back(Part(meshes::Cone(size * 0.55f, size * 0.8f, 8, size * 0.3f),
                                         random.Value() < 0.5f ? theme.accent : theme.leaves,
                                         base + Vector3(0, size * 0.4f, 0)));
            break;
    }
}

void Rocks(Parts& parts, const Theme& theme, const Vector3& base, float size,
           engine::Random& random) {
    for (int i = 0; i < 3; ++i) {
        Vector3 offset(random.Range(-0.8f, 0.8f), 0, random.Range(-0.8f, 0.8f));
        // The first boulder is 1.3 times larger and keeps the plain rock colour, so the cluster
        // has a clear centrepiece.
        float r = size * random.Range(0.45f, 0.8f) * (i == 0 ? 1.3f : 1.0f);
        // Raising the centre by only 0.35 of the radius, less than the flattest squash of 0.6,
        // keeps every boulder partly buried whatever its tilt.
        parts.painted.push_back(
            Part(meshes::Sphere(r, 6, 4),
                 i == 0 ? theme.rock : Shade(theme.rock, random.Range(-0.15f, 0.12f)),
                 base + offset * size + Vector3(0, r * 0.35f, 0),
                 Vector3(random.Range(0, 30), random.Range(0, 180), random.Range(0, 30)),
                 Vector3(1.0f, random.Range(0.6f, 0.9f), random.Range(0.8f, 1.1f))));
    }
}

void Stores(Parts& parts, const Theme& theme, const Vector3& base, float yaw) {
    const Color wood = Shade(theme.plank, -0.1f);
    const Color band = Shade(theme.plank, -0.55f);
    parts.painted.push_back(Part(meshes::Box(Vector3(0.8f, 0.8f, 0.8f)), wood,
                                 base + Vector3(0, 0.4f, 0), Vector3(0, yaw, 0)));
    // The band is 0.04 wider than the crate, so it stands out 0.02 on each side instead of sharing
    // its faces.
    parts.painted.push_back(Part(meshes::Box(Vector3(0.84f, 0.1f, 0.84f)), band,
                                 base + Vector3(0, 0.55f, 0), Vector3(0, yaw, 0)));
    for (float side : {-1.0f, 1.0f}) {
        // A pitch of 90 keeps the step level, and the quarter turns put a barrel on either side of
        // the crate. At 0.85 from the centre, a barrel of radius 0.34 clears the 0.4 half-width by
        // 0.11.
        Vector3 at = base + Along(yaw + 90.0f * side, 90.0f, 0.85f);
        parts.painted.push_back(
            Part(meshes::Cylinder(0.34f, 0.9f, 10), wood, at + Vector3(0, 0.45f, 0)));
        for (float y : {0.2f, 0.7f}) {
            parts.painted.push_back(
                Part(meshes::Cylinder(0.36f, 0.07f, 10), band, at + Vector3(0, y, 0)));
        }
    }
}

void Lantern(Parts& parts, const Theme& theme, const Vector3& base) {
    parts.painted.push_back(Part(meshes::Cylinder(0.08f, 2.2f, 6), Shade(theme.trunk, -0.2f),
                                 base + Vector3(0, 1.1f, 0)));
    parts.painted.push_back(Part(meshes::Box(Vector3(0.5f, 0.08f, 0.5f)), Shade(theme.trunk, -0.3f),
                                 base + Vector3(0, 2.55f, 0)));
    // The flame spans 2.13 to 2.57, overlapping the top of the post at 2.2 and the lid from 2.51,
    // so no gap shows. It alone glows; post and lid are painted.
    parts.glowing.push_back(
        Part(meshes::Sphere(0.22f, 8, 6), theme.accent, base + Vector3(0, 2.35f, 0)));
}

}  // namespace content::props
