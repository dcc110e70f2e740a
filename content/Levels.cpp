#include "content/Levels.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/Atmosphere.h"
#include "content/Bridges.h"
#include "content/Effects.h"
#include "content/Layers.h"
#include "content/Modeling.h"
#include "content/Tuning.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Shrederer.h"
#include "game/core/GameData.h"
#include "game/core/SceneContract.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace content {

namespace {

using engine::Vector3;

const Vector3 kFromLeft{1, 0, 0};
const Vector3 kFromRight{-1, 0, 0};
const Vector3 kFromAhead{0, 0, -1};
const Vector3 kLyingStill{0, 0, 0};

// Formations in zone space: stations 30 to 45 m ahead, spread over about 12 m either side.
// Side ships sail in from their own side, so nobody crosses another's path.
std::vector<ShipPlacement> Pair(float shift = 0.0f) {
    return {{{-7.0f + shift, 0, 33}, kFromLeft}, {{7.0f + shift, 0, 38}, kFromRight}};
}
std::vector<ShipPlacement> Trio() {
    return {{{-9, 0, 32}, kFromLeft}, {{9, 0, 35}, kFromRight}, {{0, 0, 43}, kFromLeft}};
}
std::vector<ShipPlacement> TrioAhead() {
    return {{{-11, 0, 37}, kFromLeft}, {{0, 0, 32}, kFromAhead}, {{11, 0, 40}, kFromRight}};
}
std::vector<ShipPlacement> Quad() {
    return {{{-10, 0, 32}, kFromLeft},
            {{10, 0, 33}, kFromRight},
            {{-4, 0, 43}, kFromLeft},
            {{5, 0, 44}, kFromRight}};
}

ZonePlan Zone(std::vector<ShipPlacement> ships, float needHits, std::uint32_t seed,
              float halfDepth = 6.5f, int trees = 4) {
    return ZonePlan{IslandPlan{halfDepth, trees, seed}, std::move(ships), needHits};
}

// A level's meshes, made when its template is first instantiated.
struct LevelModel {
    std::vector<IslandModel> islands;
    ShipModel ship;
    std::vector<modeling::MeshPtr> bridgeLeaves;
};

// Where bridge i starts and ends along z: from the front of one island to the back of the next.
struct Span {
    float start;
    float end;
    float middle() const { return (start + end) * 0.5f; }
    // The leaves reach a little onto each island.
    float length() const { return end - start + 1.5f; }
};
Span BridgeSpan(const LevelPlan& plan, int i) {
    return {static_cast<float>(i) * kZoneSpacing + plan.zones[i].island.halfDepth * 0.8f,
            static_cast<float>(i + 1) * kZoneSpacing - plan.zones[i + 1].island.halfDepth * 0.8f};
}

LevelModel MakeLevelModel(const LevelPlan& plan) {
    LevelModel model;
    for (const ZonePlan& zone : plan.zones) {
        model.islands.push_back(MakeIslandModel(*plan.theme, zone.island));
    }
    model.ship = MakeShipModel(*plan.theme);
    for (int i = 0; i + 1 < static_cast<int>(plan.zones.size()); ++i) {
        model.bridgeLeaves.push_back(
            MakeBridgeLeaf(*plan.theme, BridgeSpan(plan, i).length() * 0.5f));
    }
    return model;
}

void Dress(engine::GameObject& root, const Theme& theme) {
    auto& atmosphere = root.AddComponent<Atmosphere>();
    atmosphere.environment = theme.environment;
    atmosphere.sunColor = theme.sunColor;
    atmosphere.sunIntensity = theme.sunIntensity;
    atmosphere.sunAngles = theme.sunAngles;
    atmosphere.shadowStrength = theme.shadowStrength;
}

}  // namespace

LevelPlan OnboardingPlan() {
    // One friendly ship lies still in front of the boy and lobs slow balls at him.
    return {"Level Onboarding",
            &themes::Lagoon(),
            {Zone({{{0, 0, 32}, kLyingStill}}, 1, 101, 6.5f, 4)},
            true};
}

std::vector<LevelPlan> EasyPlans() {
    return {
        {"Easy Level 1", &themes::Day(), {Zone(Pair(), 4, 11), Zone(Pair(2), 5, 12, 6.0f)}},
        // Levels 2 and 3 take the three lives of every later level: a few hits an island keep
        // them a lesson rather than a wall (at five and six, level 3 stopped one beginner in
        // four; at four and four it was over so soon that level 4 took a third longer).
        {"Easy Level 2", &themes::Lagoon(), {Zone(Pair(), 3, 21), Zone(Trio(), 4, 22, 7.0f)}},
        {"Easy Level 3", &themes::Day(), {Zone(Trio(), 4, 31), Zone(TrioAhead(), 5, 32)}},
        // The first three-island levels ask for few hits an island, so a level grows by its
        // third crossing, not by half again at once: three on each of level 4's (with four on the
        // last it took a quarter longer than level 3), and five, not six, on level 5's last, which
        // otherwise took a quarter longer again with its first bombs.
        {"Easy Level 4",
         &themes::Lagoon(),
         {Zone(Pair(), 3, 41), Zone(Trio(), 3, 42, 6.0f), Zone(TrioAhead(), 3, 43, 7.0f)}},
        {"Easy Level 5",
         &themes::Day(),
         {Zone(Trio(), 4, 51), Zone(TrioAhead(), 5, 52, 7.0f), Zone(Quad(), 5, 53)}},
    };
}

std::vector<LevelPlan> LaterPlans() {
    return {
        {"Level Day",
         &themes::Day(),
         {Zone(Trio(), 5, 61), Zone(TrioAhead(), 6, 62), Zone(Quad(), 7, 63)}},
        {"Level Sunset",
         &themes::Sunset(),
         {Zone(Pair(), 5, 71), Zone(Trio(), 6, 72, 7.0f), Zone(TrioAhead(), 7, 73)}},
        {"Level Jungle",
         &themes::Jungle(),
         {Zone(Trio(), 5, 81, 7.0f, 5), Zone(Pair(-2), 6, 82, 6.5f, 5),
          Zone(Quad(), 7, 83, 7.0f, 5)}},
        {"Level Night",
         &themes::Night(),
         {Zone(TrioAhead(), 5, 91), Zone(Trio(), 6, 92), Zone(Quad(), 7, 93)}},
        {"Level Storm",
         &themes::Storm(),
         {Zone(Pair(), 5, 111, 6.0f, 3), Zone(Quad(), 6, 112, 6.5f, 3), Zone(TrioAhead(), 7, 113)}},
        {"Level Ice",
         &themes::Ice(),
         {Zone(Trio(), 5, 121), Zone(TrioAhead(), 6, 122, 7.0f), Zone(Quad(), 7, 123)}},
        {"Level Lava",
         &themes::Lava(),
         {Zone(TrioAhead(), 5, 131, 6.5f, 5), Zone(Pair(2), 6, 132, 6.0f, 5),
          Zone(Quad(), 7, 133)}},
        {"Level Candy",
         &themes::Candy(),
         {Zone(Quad(), 5, 141, 7.0f, 5), Zone(Trio(), 6, 142), Zone(TrioAhead(), 7, 143, 6.5f, 5)}},
    };
}

namespace {

// The same look seen from the other side: each formation mirrored, the side ships sailing in
// from their own side still.
std::vector<ShipPlacement> Mirrored(std::vector<ShipPlacement> ships) {
    for (ShipPlacement& ship : ships) {
        ship.position.x = -ship.position.x;
        ship.sailing.x = -ship.sailing.x;
    }
    return ships;
}

// A layout's second and third forms: its theme kept, new islands (their shapes and props come
// from the seed, their size sets the bridges' lengths) and the formations mirrored or moved one
// island on. Each island keeps the hits its place in the level asks, so the difficulty stays.
LevelPlan Variant(const LevelPlan& plan, int form) {
    LevelPlan variant = plan;
    variant.name = plan.name + (form == 1 ? " Mirrored" : " Reshaped");
    const int zones = static_cast<int>(plan.zones.size());
    for (int i = 0; i < zones; ++i) {
        ZonePlan& zone = variant.zones[i];
        zone.island.seed = plan.zones[i].island.seed + 1000u * static_cast<std::uint32_t>(form);
        if (form == 1) {
            zone.ships = Mirrored(plan.zones[i].ships);
            zone.island.trees = plan.zones[i].island.trees + 1;
        } else {
            zone.ships = plan.zones[(i + 1) % zones].ships;
            zone.island.halfDepth = plan.zones[(i + 1) % zones].island.halfDepth;
        }
    }
    return variant;
}

}  // namespace

std::vector<LevelPlan> LaterForms(const LevelPlan& plan) {
    return {plan, Variant(plan, 1), Variant(plan, 2)};
}

engine::Prefab LevelTemplate(const LevelPlan& plan, const engine::Prefab& ball) {
    return LevelTemplate(std::vector<LevelPlan>{plan}, ball);
}

engine::Prefab LevelTemplate(const std::vector<LevelPlan>& forms, const engine::Prefab& ball) {
    std::vector<modeling::Lazy<LevelModel>> models;
    for (const LevelPlan& plan : forms)
        models.push_back(modeling::Lazy<LevelModel>([plan] { return MakeLevelModel(plan); }));
    return engine::Prefab(
        forms.front().name, [forms, models, ball](engine::World& world) -> engine::GameObject& {
            // Neighbouring levels on one template take its forms in turn.
            auto data = world.scene().FindObjectOfType<game::GameData>();
            const std::size_t form =
                data ? static_cast<std::size_t>(std::max(data->Level(), 0)) % forms.size() : 0;
            const LevelPlan& plan = forms[form];
            const LevelModel& meshes = models[form].get();
            engine::GameObject& root = modeling::Node(world, forms.front().name, nullptr);
            modeling::Node(world, game::contract::kLayoutNamePrefix + plan.name, &root.transform());
            Dress(root, *plan.theme);
            auto& level = root.AddComponent<game::Level>();
            int zones = static_cast<int>(plan.zones.size());
            level.finalZone = zones;
            level.zoneNeedBallsToHit.clear();
            level.zoneBallsHitted.assign(zones, 0.0f);
            level.ball = ball;

            for (int i = 0; i < zones; ++i) {
                const ZonePlan& zonePlan = plan.zones[i];
                engine::GameObject& zone =
                    modeling::Node(world, "Zone " + std::to_string(i + 1), &root.transform(),
                                   {0, 0, static_cast<float>(i) * kZoneSpacing});
                auto& playZone = zone.AddComponent<game::PlayZone>();
                // The first island is there from the start; the others surge up when their turn
                // comes.
                playZone.riseFromWater = i > 0;
                playZone.underWaterPosModifier = tuning::zone::kUnderWater;
                playZone.moveUpTimer = tuning::zone::kRiseSeconds;
                BuildIsland(world, zone.transform(), meshes.islands[i], zonePlan.island);
                engine::GameObject& stand =
                    modeling::Node(world, "Player Point", &zone.transform(),
                                   {0, island::kTop + island::kStandHeight, 0});
                for (int s = 0; s < static_cast<int>(zonePlan.ships.size()); ++s) {
                    playZone.targets.push_back(
                        BuildShip(world, zone.transform(), meshes.ship, zonePlan.ships[s], s));
                }
                level.playZones.push_back(zone);
                level.playerPos.push_back(stand.transform());
                level.zoneNeedBallsToHit.push_back(zonePlan.needHits);
                if (i > 0) zone.SetActive(false);
            }
            for (int i = 0; i + 1 < zones; ++i) {
                Span span = BridgeSpan(plan, i);
                // The bridge's borders hold the boy from the end of one island's borders to the
                // start of the next one's, a body's width clear of both.
                constexpr float kGap = 1.0f;
                float nearIsland =
                    static_cast<float>(i) * kZoneSpacing + plan.zones[i].island.halfDepth;
                float farIsland =
                    static_cast<float>(i + 1) * kZoneSpacing - plan.zones[i + 1].island.halfDepth;
                BridgeGuard guard{span.middle() - nearIsland - kGap,
                                  farIsland - span.middle() - kGap};
                level.bridges.push_back(BuildBridge(world, root.transform(), meshes.bridgeLeaves[i],
                                                    {0, island::kTop, span.middle()}, span.length(),
                                                    guard, i));
            }
            if (plan.onboarding) {
                // The balls leave from the still ship's middle cannon.
                engine::Transform& cannon = *level.playZones[0]
                                                 ->GetComponent<game::PlayZone>()
                                                 ->targets[0]
                                                 ->ballSpawnPositions[1];
                level.onboardingBallSpawnPoint =
                    modeling::Node(world, "Ball Spawn Point", &root.transform(), cannon.position())
                        .transform();
            }

            // Under the whole level, the sea floor takes every ball that drops into the water.
            float length = static_cast<float>(zones) * kZoneSpacing;
            engine::GameObject& floor =
                modeling::Node(world, "Sea Floor", &root.transform(), {0, -3.5f, length * 0.5f});
            floor.layer = layers::kShredder;
            floor.AddComponent<engine::BoxCollider>().size = {240.0f, 1.0f, length + 160.0f};
            floor.AddComponent<game::Shrederer>();
            effects::AddWeather(world, root.transform(), plan.theme->weather,
                                plan.theme->weatherColor);
            return root;
        });
}

}  // namespace content
