/*
 * Builds folding bridges and their coins out of baked meshes and scene objects, leaving the motion
 * to the game components it attaches. MakeBridgeLeaf bakes one deck, and BuildBridge draws the
 * mesh it is handed twice, on two pivots at the middle of the span, so that mesh must be half as
 * long as the bridge. Timings and offsets go from tuning into the Bridge component, each pivot
 * gets its own coin spawner, and the finished bridge is returned switched off. CoinTemplate stands
 * apart and returns a prefab whose builder makes one coin.
 */
#include "content/Bridges.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Island.h"
#include "content/Layers.h"
#include "content/Spin.h"
#include "content/Tuning.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Meshes.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneContract.h"
#include "game/world/Bridge.h"
#include "game/world/BridgeCoinSpawner.h"
#include "game/world/CoinBehavior.h"

namespace content {

namespace {

using engine::Vector3;
using modeling::Part;
using modeling::Shade;
namespace meshes = engine::meshes;

// The beams, posts, ropes and side triggers are placed from this width, but the coin widths in
// BuildBridge are written out separately and have to be changed along with it.
constexpr float kWidth = 6.6f;
constexpr float kPlankDepth = 0.9f;
// The least gap between planks: rounding the plank count down spreads what is left over and widens
// it.
constexpr float kPlankGap = 0.12f;
// Coins keep clear of the islands at each end.
constexpr float kCoinMargin = 2.0f;
// Measured across the bridge, along x: how far each side trigger reaches out from the deck's edge.
constexpr float kBorderDepth = 20.0f;

}  // namespace

modeling::MeshPtr MakeBridgeLeaf(const Theme& theme, float length) {
    // Leaf space: the deck's top at y = 0, centred on the origin, running along z.
    std::vector<engine::Mesh> parts;
    // Rounds down, then stretches the pitch so that the planks fill the length exactly. A length
    // of 10 gives 10 / 1.02 = 9.8, so 9 planks at a pitch of 1.11, the first centred at z = -4.44.
    int planks = static_cast<int>(length / (kPlankDepth + kPlankGap));
    float pitch = length / static_cast<float>(planks);
    for (int i = 0; i < planks; ++i) {
        float z = -length * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        // Each plank a little askew and a shade of its own, as real timber is.
        float shade = (i * 37 % 7) / 7.0f * 0.16f - 0.08f;
        // The box hangs 0.11 below the origin, half its thickness, which brings its top to y = 0.
        // The yaw runs through -1.2, 0 and 1.2 degrees, and the shade through seven steps from
        // -0.08 to about 0.06, so the two patterns line up again only after 21 planks.
        parts.push_back(Part(meshes::Box(Vector3(kWidth, 0.22f, kPlankDepth)),
                             Shade(theme.plank, shade), {0, -0.11f, z},
                             {0, (i % 3 - 1) * 1.2f, 0}));
    }
    // Each side gets a beam under the planks, a row of posts just outside the deck's edge and a
    // rope along them.
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back(Part(meshes::Box(Vector3(0.35f, 0.45f, length)), Shade(theme.plank, -0.3f),
                             {side * (kWidth * 0.5f - 0.3f), -0.4f, 0}));
        // The length must be at least 3, or posts is zero and the spacing below divides by it.
        // Counting from 0 to posts inclusive puts a post at both ends: a length of 10 gives 3
        // intervals of 3.33 and so 4 posts.
        int posts = static_cast<int>(length / 3.0f);
        for (int i = 0; i <= posts; ++i) {
            float z = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts);
            parts.push_back(Part(meshes::Cylinder(0.1f, 1.3f, 6), Shade(theme.plank, -0.2f),
                                 {side * (kWidth * 0.5f + 0.05f), 0.55f, z}));
        }
        // A cylinder stands along y, so a quarter turn about x lays the rope along the deck.
        parts.push_back(Part(meshes::Cylinder(0.05f, length, 5), theme.rope,
                             {side * (kWidth * 0.5f + 0.05f), 1.15f, 0}, {90, 0, 0}));
    }
    return modeling::Bake(parts);
}

engine::GameObject& BuildBridge(engine::World& world, engine::Transform& level,
                                const modeling::MeshPtr& leaf, const Vector3& middle, float length,
                                BridgeGuard guard, int index) {
    // The index counts from zero and the names from one. The root sits at the middle of the span,
    // so the positions below are measured from there.
    engine::GameObject& root =
        modeling::Node(world, "Bridge " + std::to_string(index + 1), &level, middle);
    auto& bridge = root.AddComponent<game::Bridge>();
    bridge.moveUpTimer = tuning::bridge::kRiseSeconds;
    bridge.bridgePartOneTuneTimer = tuning::bridge::kFirstLeafSeconds;
    bridge.bridgePartTuneTunePause = tuning::bridge::kLeafPause;
    bridge.bridgePartTwoTuneTimer = tuning::bridge::kSecondLeafSeconds;
    bridge.removingTimer = tuning::bridge::kRemoveSeconds;
    bridge.startPosModifier = tuning::bridge::kRiseFrom;
    bridge.removePosModifier = tuning::bridge::kSinkBy;

    float half = length * 0.5f;
    // Both leaves hinge at the middle and stand upright until they swing down: the first
    // (tipped +90 about x) falls back toward the boy, the second (at 270, so that +90 brings it
    // flat) falls forward to the far island.
    struct Leaf {
        const char* name;
        float startAngle;
        float direction;
        bool sine;
    };
    // Order matters: entry 0 becomes bridgePartOne and entry 1 bridgePartTwo.
    const Leaf leaves[2] = {{"Leaf One", 90.0f, -1.0f, true}, {"Leaf Two", 270.0f, 1.0f, false}};
    engine::Ref<engine::Transform> pivots[2];
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& pivot = modeling::Node(world, leaves[i].name, &root.transform(), {},
                                                   {leaves[i].startAngle, 0, 0});
        // The leaf mesh is centred on its own origin, so moving it a quarter of the bridge's
        // length brings one edge to the hinge. With a length of 20 the decks sit at z = -5 and 5
        // and reach from 0 to -10 and 10 once flat.
        engine::GameObject& deck = modeling::Node(world, "Deck", &pivot.transform(),
                                                  {0, 0, leaves[i].direction * half * 0.5f});
        modeling::Draw(world, "Planks", deck.transform(), leaf, modeling::Painted("Bridge", 0.25f));
        auto& coins = pivot.AddComponent<game::BridgeCoinSpawner>();
        // Measured over one leaf, not the whole bridge: a length of 20 leaves 10 - 2 = 8.
        coins.bridgeLength = half - kCoinMargin;
        coins.bridgeWidth = 6.0f;
        coins.newPatternBridgeWidth = 6.0f;
        // Coins float at the boy's middle, where his body passes through them.
        coins.spawnCoinHeight = island::kStandHeight;
        coins.sin = leaves[i].sine;
        // Coins are parented to the deck rather than the pivot, so they share the space of the
        // planks they float over.
        coins.coinsParent = deck.transform();
        coins.bridgeBody = deck.transform();
        pivots[i] = pivot.transform();
    }
    // Triggers along both sides keep the boy on the planks while he steers for the coins: one
    // per side, since stepping out of one trigger frees the side even while another holds it.
    for (float side : {-1.0f, 1.0f}) {
        // The inner face lies flush with the deck's edge at x = 3.3 on either side. Centre and
        // size together make the trigger span exactly from -back to ahead: with back 8 and ahead 6
        // it is centred at z = -1 and 14 long.
        engine::GameObject& border =
            modeling::Node(world, side < 0 ? "Border Left" : "Border Right", &root.transform(),
                           {side * (kWidth * 0.5f + kBorderDepth * 0.5f), 1.5f,
                            (guard.ahead - guard.back) * 0.5f});
        border.tag = side < 0 ? game::contract::kTagBorderLeft : game::contract::kTagBorderRight;
        border.layer = layers::kBorder;
        auto& trigger = border.AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {kBorderDepth, 4.0f, guard.back + guard.ahead};
    }
    bridge.bridgePartOne = pivots[0];
    bridge.bridgePartTwo = pivots[1];
    // Done last, once both pivots are handed over. Whoever raises the bridge has to switch the
    // root on again.
    root.SetActive(false);
    return root;
}

engine::Prefab CoinTemplate() {
    auto model = modeling::Lazy<modeling::MeshPtr>([] {
        const engine::Color gold = engine::ColorFromHex(0xFFC72C);
        // Three nested pieces, each thicker than the one around it (0.14, 0.18 and 0.2), so the
        // inner disc and the bar stand proud of both faces instead of flickering in the same
        // plane.
        return modeling::Bake({
            Part(meshes::Cylinder(0.5f, 0.14f, 18), gold, {}, {90, 0, 0}),
            Part(meshes::Cylinder(0.36f, 0.18f, 18), Shade(gold, 0.35f), {}, {90, 0, 0}),
            Part(meshes::Box(Vector3(0.12f, 0.42f, 0.2f)), Shade(gold, -0.2f)),
        });
    });
    return engine::Prefab("Coin", [model](engine::World& world) -> engine::GameObject& {
        engine::GameObject& coin = modeling::Node(world, "Coin", nullptr);
        coin.layer = layers::kCoin;
        auto& trigger = coin.AddComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = tuning::coin::kPickRadius;
        coin.AddComponent<game::CoinBehavior>().coinPopTimer = tuning::coin::kPopSeconds;
        // The spin goes on a child, so the coin's root and its trigger keep their own orientation
        // while the face turns.
        engine::GameObject& face = modeling::Node(world, "Face", &coin.transform());
        face.AddComponent<Spin>().degreesPerSecond = tuning::coin::kSpinDegreesPerSecond;
        // The gold is in the colours of the mesh parts, so the material itself stays white.
        engine::Material look = modeling::Glowing("Coin", engine::colors::White, 0.3f);
        look.rim = 0.5f;
        modeling::Draw(world, "Gold", face.transform(), model.get(), look);
        return coin;
    });
}

}  // namespace content
