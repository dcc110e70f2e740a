#include "content/ui/BuildCanvas.h"

#include "content/ui/AdPanels.h"
#include "content/ui/DebugPanels.h"
#include "content/ui/FeedbackPanels.h"
#include "content/ui/HudPanels.h"
#include "content/ui/SaveNoticePanel.h"
#include "content/ui/ScreenPanels.h"
#include "content/ui/UiBuilder.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameInput.h"
#include "game/ui/GameUI.h"

namespace content {

game::GameUI& BuildCanvas(engine::World& world, game::GameInput& input, game::GameCore& core) {
    const UiBuilder ui(world);
    engine::GameObject& canvas = world.scene().CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& gameUI = canvas.AddComponent<game::GameUI>();

    // In drawing order: the HUD under the floating texts, the screens over both, the ads on top.
    BuildHud(ui, gameUI);
    BuildFeedback(ui, gameUI);
    BuildScreens(ui, gameUI, &input, core);
    BuildFlash(ui, gameUI);
    BuildAdScreen(ui, canvas.transform());
    BuildSaveFailureNotice(ui, canvas.transform());
    // Over everything, ads included: testers must reach the trackers whatever is showing.
    BuildDebugTools(ui, gameUI);
    return gameUI;
}

}  // namespace content
