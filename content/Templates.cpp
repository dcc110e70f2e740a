/*
 * Fills the game data with the prefabs it spawns from. The plain cannonball comes first because
 * every level template is built with it; then come the levels, the characters with their own
 * balls, and the remaining items and effects. The lists are emptied or overwritten before they are
 * filled, so a second call replaces their contents instead of doubling them.
 */
#include "content/Templates.h"

#include <vector>

#include "content/Balls.h"
#include "content/Bridges.h"
#include "content/Characters.h"
#include "content/Effects.h"
#include "content/Levels.h"
#include "engine/math/Color.h"
#include "game/core/GameData.h"

namespace content {

namespace {

using engine::ColorFromHex;

// Each character's own ball, in roster order; the levels fire plain iron from level 30 on.
std::vector<BallLook> CharacterBalls() {
    // Matched to the roster by position alone, with no check on the index. A character added,
    // removed or moved in the roster needs the same change here.
    return {
        {"Ball Kip", ColorFromHex(0xF8F4EA), ColorFromHex(0xE63946), BallPattern::Seams,
         ColorFromHex(0xFFD23F), 0.1f},
        {"Ball Marina", ColorFromHex(0x2EC4E6), ColorFromHex(0xFFFFFF), BallPattern::Band,
         ColorFromHex(0x7FE8FF), 0.1f},
        {"Ball Barnacle Bo", ColorFromHex(0x6E8B6E), ColorFromHex(0xE8E0C8), BallPattern::Spots,
         ColorFromHex(0xB8F0B0), 0.0f},
        {"Ball Coco", ColorFromHex(0x7A4E2C), ColorFromHex(0x3A2414), BallPattern::Spots,
         ColorFromHex(0xFFC07A), 0.0f},
        {"Ball Pearl", ColorFromHex(0xFFF0F6), ColorFromHex(0xFFC6E2), BallPattern::Plain,
         ColorFromHex(0xFFB0E0), 0.35f},
        // Bronze, so it never passes for the black bomb.
        {"Ball Captain Rex", ColorFromHex(0xD08A3A), ColorFromHex(0x5A2A10), BallPattern::Band,
         ColorFromHex(0xFFB060), 0.1f},
        {"Ball Salty Sam", ColorFromHex(0xFFD23F), ColorFromHex(0x1E3A8A), BallPattern::Seams,
         ColorFromHex(0xFFE680), 0.1f},
        {"Ball Admiral Pip", ColorFromHex(0xFFC72C), ColorFromHex(0xFFF2A0), BallPattern::Band,
         ColorFromHex(0xFFE066), 0.35f},
    };
}

// The look of the one ball prefab handed to all the levels, so a change here shows in each of
// them.
BallLook Cannonball() {
    return {"Cannonball",      ColorFromHex(0x3A3F47), ColorFromHex(0x8A93A0),
            BallPattern::Band, ColorFromHex(0xFFFFFF), 0.0f};
}

}  // namespace

void AssignTemplates(game::GameData& data) {
    engine::Prefab cannonball = BallTemplate(Cannonball());
    data.ballPrefab = cannonball;
    // This assignment also empties the list. The roster loop appends to it, so the cannonball is
    // entry 0 and the ball of character i is entry i + 1.
    data.DEBUG_ballPrefabsList = {cannonball};

    data.onboardingLevel = LevelTemplate(OnboardingPlan(), cannonball);
    data.easyLevels.clear();
    for (const LevelPlan& plan : EasyPlans())
        data.easyLevels.push_back(LevelTemplate(plan, cannonball));
    data.levels.clear();
    // Unlike the easy plans, these pass through LaterForms before they become templates.
    for (const LevelPlan& plan : LaterPlans())
        data.levels.push_back(LevelTemplate(LaterForms(plan), cannonball));

    // Four parallel lists: entry i of each belongs to character i, so they are cleared and filled
    // together.
    data.inGamePlayers.clear();
    data.inGamePlayersRounded.clear();
    data.skins.clear();
    data.skinsRounded.clear();
    std::vector<BallLook> balls = CharacterBalls();
    for (std::size_t i = 0; i < Roster().size(); ++i) {
        const CharacterLook& look = Roster()[i];
        engine::Prefab ball = BallTemplate(balls[i]);
        data.DEBUG_ballPrefabsList.push_back(ball);
        // Each build's model is made once and given to both its in-game and its display template,
        // so the two show the same figure.
        auto normal = MakeCharacterModel(look, Build::Normal);
        auto rounded = MakeCharacterModel(look, Build::Rounded);
        // Both builds of a character get the same ball.
        data.inGamePlayers.push_back(CharacterTemplate(look, Build::Normal, normal, ball));
        data.inGamePlayersRounded.push_back(CharacterTemplate(look, Build::Rounded, rounded, ball));
        data.skins.push_back(DisplayModelTemplate(look, Build::Normal, normal));
        data.skinsRounded.push_back(DisplayModelTemplate(look, Build::Rounded, rounded));
    }

    data.bombPrefab = BombTemplate();
    data.hurricaneVfx = effects::Hurricane();
    data.coinPrefab = CoinTemplate();
    data.coinPickParticle = effects::CoinPick();
    data.waterSplashes = effects::WaterSplash();
}

}  // namespace content
