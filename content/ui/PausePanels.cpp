/*
 * Lays out the pause screen and the quit dialog and hands their parts to one shared PauseUI, which
 * receives the presses of all three buttons. BuildPauseScreen adds that component to the canvas
 * object, and BuildQuitDialog looks it up there, so the two must run in that order. Nothing here
 * pauses the game or counts in; the functions only create elements and wire them.
 */
#include "content/ui/PausePanels.h"

#include "content/ui/Palette.h"
#include "content/ui/UiBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GameUI.h"
#include "game/ui/PauseUI.h"

namespace content {

namespace {
constexpr float kTitleFont = 130.0f;
constexpr engine::Vector2 kResumeSize{680.0f, 230.0f};
constexpr float kResumeFont = 120.0f;
// The count-in stands where the resume button was, big enough to read from arm's length.
constexpr float kCountInFont = 300.0f;
constexpr engine::Vector2 kAnswerSize{300.0f, 150.0f};
}  // namespace

void BuildPauseScreen(const UiBuilder& ui, game::GameUI& gameUI) {
    engine::Transform& canvas = gameUI.transform();
    engine::Image& screen = ui.Overlay("Pause Screen", canvas, palette::kDim, false);
    ui.BlockPresses(screen.transform());
    ui.Label("Pause Title", screen.transform(), "PAUSED", kTitleFont, {1000.0f, 160.0f},
             {0.0f, 260.0f}, palette::kGold);

    auto& pauseUI = gameUI.gameObject().AddComponent<game::PauseUI>();
    // The button handler outlives this function, so it captures a Ref by value and not the local
    // reference.
    engine::Ref<game::PauseUI> pause = &pauseUI;
    engine::Button& resume =
        ui.LabelButton("Resume Button", screen.transform(), "RESUME", kResumeFont, kResumeSize,
                       {0.0f, -80.0f}, palette::kPlay, [pause] { pause->ResumeButton(); });
    engine::Text& countIn = ui.Label("Count In", screen.transform(), "3", kCountInFont,
                                     {600.0f, 340.0f}, {0.0f, -80.0f}, palette::kText);
    // The count-in shares its centre with the resume button, so the two must not show together; it
    // starts hidden.
    countIn.gameObject().SetActive(false);

    pauseUI.pausedTab = &screen.gameObject();
    pauseUI.resumeButton = &resume.gameObject();
    pauseUI.countInText = &countIn;
}

void BuildQuitDialog(const UiBuilder& ui, game::GameUI& gameUI) {
    engine::Image& dialog = ui.Overlay("Quit Dialog", gameUI.transform(), palette::kDim, false);
    ui.BlockPresses(dialog.transform());
    engine::Image& panel = ui.RoundedBox("Quit Panel", dialog.transform(), {860.0f, 560.0f}, {},
                                         palette::kPanel, 60.0f);
    ui.Label("Quit Title", panel.transform(), "QUIT?", kTitleFont, {800.0f, 160.0f}, {0.0f, 130.0f},
             palette::kGold);
    // Finds the component that BuildPauseScreen added; the two answers and the quitTab assignment
    // below all go through it.
    engine::Ref<game::PauseUI> pause = gameUI.GetComponent<game::PauseUI>();
    // The answers mirror each other about the panel's middle: centres 360 apart and 300 wide, they
    // leave a gap of 60.
    ui.LabelButton("Quit Yes Button", panel.transform(), "YES", 80.0f, kAnswerSize,
                   {-180.0f, -120.0f}, palette::kRestart, [pause] { pause->QuitYesButton(); });
    ui.LabelButton("Quit No Button", panel.transform(), "NO", 80.0f, kAnswerSize, {180.0f, -120.0f},
                   palette::kPlay, [pause] { pause->QuitNoButton(); });
    pause->quitTab = &dialog.gameObject();
}

}  // namespace content
