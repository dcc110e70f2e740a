#pragma once

#include <string>
#include <vector>

#include "content/Island.h"
#include "content/Ships.h"
#include "content/Theme.h"
#include "engine/scene/Prefab.h"

namespace content {

// One zone of a layout: its island, its ships and the hits it needs.
struct ZonePlan {
    IslandPlan island;
    std::vector<ShipPlacement> ships;
    float needHits;
};

// A level layout: a chain of zones in one theme.
struct LevelPlan {
    std::string name;
    const Theme* theme;
    std::vector<ZonePlan> zones;
    // The onboarding level: one zone whose balls come from a fixed point.
    bool onboarding = false;
};

// How far apart the islands of a level lie, player point to player point.
inline constexpr float kZoneSpacing = 46.0f;

LevelPlan OnboardingPlan();
// Levels 1 to 5: two zones, then three.
std::vector<LevelPlan> EasyPlans();
// The later layouts in the order the game plays them from level 40 on.
std::vector<LevelPlan> LaterPlans();

// The level template: zones rising in turn, the bridges between them, the sea floor that takes
// fallen balls, the theme's sky and weather. `ball` is the level's own ball template.
// A later layout in its three forms: as planned, mirrored, and reshaped (new islands, the
// formations moved one island on), so the levels that share a layout still differ.
std::vector<LevelPlan> LaterForms(const LevelPlan& plan);
engine::Prefab LevelTemplate(const LevelPlan& plan, const engine::Prefab& ball);
// One template for several forms of a layout: each level takes the form its number picks, so
// neighbouring levels on the template differ.
engine::Prefab LevelTemplate(const std::vector<LevelPlan>& forms, const engine::Prefab& ball);

}  // namespace content
