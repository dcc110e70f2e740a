#include "content/ui/FeedbackPanels.h"

#include <string>

#include "content/Tuning.h"
#include "content/ui/HudPanels.h"
#include "content/ui/Palette.h"
#include "content/ui/UiBuilder.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Flash.h"
#include "game/ui/FlashUI.h"
#include "game/ui/FloatingPerfect.h"
#include "game/ui/FloatingScore.h"
#include "game/ui/GameUI.h"
#include "game/ui/PerfectScoringUI.h"

namespace content {

namespace {

// A label template built outside any canvas; the layer places it.
engine::Text& FloatingLabel(engine::World& world, const std::string& name, engine::Vector2 size,
                            float fontSize, engine::Color color) {
    engine::GameObject& root = world.scene().CreateGameObject(name);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    auto& text = root.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.outlineColor = palette::kOutline;
    text.outlineWidth = fontSize * 0.07f;
    return text;
}

engine::Prefab FloatingScoreTemplate() {
    return engine::Prefab("Floating Score", [](engine::World& world) -> engine::GameObject& {
        engine::Text& text =
            FloatingLabel(world, "Floating Score", {400.0f, 110.0f}, 84.0f, palette::kGold);
        text.gameObject().AddComponent<game::FloatingScore>()._text = &text;
        return text.gameObject();
    });
}

engine::Prefab FloatingPerfectTemplate() {
    return engine::Prefab("Floating Perfect", [](engine::World& world) -> engine::GameObject& {
        // Gold in a thick navy outline reads over sea, sand and lava alike; it fades in and out
        // in its own colour, never through a washed-out grey.
        engine::Text& text =
            FloatingLabel(world, "Floating Perfect", {1000.0f, 140.0f}, 110.0f, palette::kGold);
        text.outlineColor = palette::kPanelSolid;
        text.outlineWidth = text.fontSize * 0.1f;
        auto& praise = text.gameObject().AddComponent<game::FloatingPerfect>();
        praise.fadeColor =
            engine::Color(palette::kGold.r, palette::kGold.g, palette::kGold.b, 0.0f);
        praise.sizeIncrTimer = tuning::presentation::kPraiseFlyInSeconds;
        praise.fadePause = tuning::presentation::kPraiseHoldSeconds;
        praise.fadeTimer = tuning::presentation::kPraiseFlyOffSeconds;
        return text.gameObject();
    });
}

}  // namespace

void BuildFeedback(const UiBuilder& ui, game::GameUI& gameUI) {
    engine::GameObject& canvas = gameUI.gameObject();
    // The layer covers the canvas, so a point relative to its centre is a canvas point, and
    // the parents and spots below all sit at that centre: their local positions blend directly.
    engine::RectTransform& layer = ui.Cover("Feedback", canvas.transform(), false);
    auto& feedback = canvas.AddComponent<game::PerfectScoringUI>();
    feedback.perfectTab = &layer.gameObject();
    feedback.scorePrefab = FloatingScoreTemplate();
    feedback.perfectPrefab = FloatingPerfectTemplate();
    feedback.scoreParent =
        &ui.Element("Floating Scores", layer.transform(), {0.0f, 0.0f}).transform();
    feedback.perfectParent =
        &ui.Element("Floating Perfects", layer.transform(), {0.0f, 0.0f}).transform();
    // Scores rise from the bat to just under the score, pushing older ones up out of their
    // way; praise words rest in the open sky above the ships, then drift a little higher as
    // they fade, clear of the multiplier and the hearts under the score.
    feedback.scoreFlowFinish =
        &ui.Element("Score Rise", layer.transform(), {0.0f, 0.0f}, {0.0f, 120.0f});
    feedback.scoreStackSpacing = tuning::presentation::kScoreStackSpacing;
    feedback.scoreStackWidth = tuning::presentation::kScoreStackWidth;
    feedback.perfectSpawnSpot =
        &ui.Element("Praise Rest", layer.transform(), {0.0f, 0.0f}, {0.0f, 230.0f});
    feedback.perfectFinishSpot =
        &ui.Element("Praise Source", layer.transform(), {0.0f, 0.0f}, {0.0f, 340.0f});
    feedback.perfectWords = {"NICE",    "GREAT",      "SUPER",    "AWESOME",
                             "AMAZING", "INCREDIBLE", "LEGENDARY"};
    BuildLivesHearts(ui, layer.transform());
    gameUI.perfectScoringUI = &feedback;
}

void BuildFlash(const UiBuilder& ui, game::GameUI& gameUI) {
    engine::GameObject& canvas = gameUI.gameObject();
    engine::RectTransform& cover = ui.Cover("Flash", canvas.transform(), false);
    auto& image = cover.gameObject().AddComponent<engine::Image>();
    auto& flash = cover.gameObject().AddComponent<game::Flash>();
    flash.flash = &image;
    // A short white fade, bright enough to mark the moment without hiding the scene for long.
    flash.startColor = engine::Color(1.0f, 1.0f, 1.0f, 0.85f);
    flash.finishColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    flash.flashTimer = 0.3f;
    image.color = flash.startColor;
    auto& flashUI = canvas.AddComponent<game::FlashUI>();
    flashUI.flash = &cover.gameObject();
    gameUI.flashUI = &flashUI;
}

}  // namespace content
