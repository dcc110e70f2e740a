/*
 * Builds the game's canvas screens in code and wires their buttons. BuildScreens runs one builder
 * per screen; the builders in this file make elements through the UiBuilder, add the screen's
 * component to the GameUI object, hand it the panels and labels it works with, and store it in a
 * GameUI field. Presses go to GameInput through handlers made by Call, and some buttons get
 * further handlers that reach ads, purchases or another screen. Admob and NoAdsPurchase are looked
 * up while building, so they must already be in the scene. Screens that appear later in play are
 * built inactive.
 */
#include "content/ui/ScreenPanels.h"

#include <functional>
#include <string>
#include <utility>

#include "content/ui/CharacterPanels.h"
#include "content/ui/HudLayout.h"
#include "content/ui/Palette.h"
#include "content/ui/PausePanels.h"
#include "content/ui/UiBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/services/Admob.h"
#include "game/services/NoAdsPurchase.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/OnBoardingHint.h"
#include "game/ui/OnBoardingUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/SoundButton.h"
#include "game/ui/VibrationButton.h"

namespace content {

namespace {

using Handler = void (game::GameInput::*)();

// The big call-to-action buttons sit in the thumb's reach at the bottom of the screen.
constexpr engine::Vector2 kMainButtonSize{620.0f, 210.0f};
// Measured from the bottom edge to the button's centre: with a height of 210 the button spans 275
// to 485. Smaller items placed below it, such as the play hint and the skip button, must end under
// 275.
constexpr engine::Vector2 kMainButtonPosition{0.0f, 380.0f};
constexpr float kMainButtonFont = 110.0f;
constexpr float kTitleFont = 130.0f;
// The game's name fits between the settings panel, when it opens, and the left edge.
constexpr float kNameFont = 100.0f;
// A lost round's title and its reason, in the lower half, below the end framing's island.
constexpr float kLostTitleY = -270.0f;
// Both lost-round offsets count from the middle of the screen. The two overlays share them, so the
// title and reason stand at the same height on the continue and the game-over screen.
constexpr float kReasonY = -375.0f;
constexpr float kReasonFont = 54.0f;
using hud_layout::kCornerButtonSize;
using hud_layout::kCornerInset;
// One wording wherever the game tells a new player what the finger does.
constexpr const char* kDragHint = "DRAG TO MOVE";

// Binds a GameInput member function to a target as a plain callback. The lambda copies both the
// reference and the member pointer, so it can outlive this call, and it dereferences the input at
// the press, not here. The extra parentheses are required because a call binds tighter than `.*`.
std::function<void()> Call(engine::Ref<game::GameInput> input, Handler handler) {
    return [input, handler] { ((*input).*handler)(); };
}

// Makes the start screen, which is active from the beginning. The MainUI component goes on the
// GameUI object rather than on the tab, so it sits outside the element that it is given to show or
// hide.
void BuildMainTab(const UiBuilder& ui, engine::Transform& canvas, game::GameUI& gameUI,
                  engine::Ref<game::GameInput> input) {
    engine::RectTransform& tab = ui.Cover("Main Screen", canvas);
    // High above the island, where the score shows once the round is on.
    ui.Label("Title", tab.transform(), "CANNONBALL\nCOVE", kNameFont, {1000.0f, 300.0f},
             {0.0f, -430.0f}, palette::kGold, anchors::kTop);
    ui.LabelButton("Play Button", tab.transform(), "PLAY", kMainButtonFont, kMainButtonSize,
                   kMainButtonPosition, palette::kPlay,
                   Call(input, &game::GameInput::PlayButtonPressed), anchors::kBottom);
    // The hint spans 190 to 250 above the bottom edge, which leaves 25 units below the play
    // button.
    ui.Label("Play Hint", tab.transform(), kDragHint, 44.0f, {900.0f, 60.0f}, {0.0f, 220.0f},
             palette::kText, anchors::kBottom);
    // The click handler outlives this function, so it captures a Ref by value instead of the
    // `gameUI` parameter by reference.
    engine::Ref<game::GameUI> screens = &gameUI;
    engine::Button& noAds = ui.LabelButton(
        "No Ads Button", tab.transform(), "NO\nADS", 40.0f, {kCornerButtonSize, kCornerButtonSize},
        {kCornerInset, -kCornerInset}, palette::kCoral,
        Call(input, &game::GameInput::NoAdsButtonPressed), anchors::kTopLeft);
    // A second handler on the same button, appended behind the input handler given at creation.
    // One press therefore both reports to GameInput and opens the no-ads screen.
    noAds.onClick.push_back([screens] { screens->ShowNoAdsScreen(); });

    auto& mainUI = gameUI.gameObject().AddComponent<game::MainUI>();
    mainUI.mainTab = &tab.gameObject();
    gameUI.mainUI = &mainUI;
    gameUI.noAdsButtonMainScreen = &noAds.gameObject();
}

// Fireworks over the sea in front of the camera, carried along as it moves.
engine::ParticleSystem& BuildFireworks(const UiBuilder& ui) {
    // The scene may have no main camera. The holder is then null and the fireworks are created
    // without a parent, so they don't follow anything.
    engine::Ref<engine::Camera> camera = engine::Camera::main(ui.world());
    engine::Transform* holder = camera ? &camera->transform() : nullptr;
    engine::GameObject& object = ui.world().scene().CreateGameObject("Fireworks", holder);
    object.transform().SetLocalPosition({0.0f, 2.5f, 16.0f});
    auto& fireworks = object.AddComponent<engine::ParticleSystem>();
    // Creating the system must not set it off. It waits until it is started through the pointer
    // that LevelPassedUI receives.
    fireworks.playOnAwake = false;
    fireworks.looping = false;
    fireworks.duration = 1.6f;
    // With no steady emission, the particles come from the three bursts alone: 3 x 70 = 210 per
    // run. The last burst, at 0.9 s, falls inside the 1.6 s duration, and its longest-lived
    // particles are gone by 0.9 + 1.5 = 2.4 s.
    fireworks.rateOverTime = 0.0f;
    fireworks.bursts = {{0.0f, 70}, {0.45f, 70}, {0.9f, 70}};
    fireworks.shape = {engine::ParticleShape::Sphere, 3.0f, 0.0f};
    fireworks.startSpeed = {4.0f, 7.0f};
    fireworks.startLifetime = {1.0f, 1.5f};
    fireworks.startSize = {0.25f, 0.45f};
    fireworks.sizeOverLifetime = {1.0f, 0.2f};
    // The end colour has zero alpha, so the sparks fade out as they turn from gold to pink instead
    // of vanishing at full strength.
    fireworks.colorOverLifetime = {palette::kGold, engine::Color(1.0f, 0.25f, 0.55f, 0.0f)};
    fireworks.gravityModifier = 0.35f;
    fireworks.drag = 1.2f;
    fireworks.additive = true;
    return fireworks;
}

void BuildLevelPassedTab(const UiBuilder& ui, engine::Transform& canvas, game::GameUI& gameUI,
                         engine::Ref<game::GameInput> input) {
    // Built inactive, unlike the main screen, since a level has to be passed before it shows.
    engine::RectTransform& tab = ui.Cover("Level Passed Screen", canvas, false);
    ui.Label("Level Passed Title", tab.transform(), "LEVEL\nCOMPLETE!", kTitleFont,
             {1000.0f, 300.0f}, {0.0f, 120.0f}, palette::kGold);
    ui.LabelButton("Next Button", tab.transform(), "NEXT", kMainButtonFont, kMainButtonSize,
                   kMainButtonPosition, palette::kNext,
                   Call(input, &game::GameInput::NextLevelButtonPressed), anchors::kBottom);

    auto& levelPassedUI = gameUI.gameObject().AddComponent<game::LevelPassedUI>();
    levelPassedUI.levelPassedTab = &tab.gameObject();
    // The fireworks belong to the camera or the scene root, not to this tab. Showing the tab
    // doesn't start them, so the component needs its own pointer to them.
    levelPassedUI.fireWorks = &BuildFireworks(ui);
    gameUI.levelPassedUI = &levelPassedUI;
}

// One short line under a lost round's title: why it was lost.
engine::Text& ReasonLine(const UiBuilder& ui, engine::Transform& tab) {
    // The name comes from the screen's own, for example "Continue Screen Reason", which keeps the
    // two reason lines apart in the hierarchy.
    return ui.Label(tab.gameObject().name + " Reason", tab, "", kReasonFont, {1000.0f, 80.0f},
                    {0.0f, kReasonY}, palette::kText);
}

// Builds the two screens of a lost round, the continue offer and the final game over, both
// inactive and both driven by one GameOverUI. That component holds the three reason texts and a
// reason label on each screen, so the wording is set here and not in the label code.
void BuildGameOverTabs(const UiBuilder& ui, engine::Transform& canvas, game::GameUI& gameUI,
                       engine::Ref<game::GameInput> input, game::GameCore& core) {
    auto& gameOverUI = gameUI.gameObject().AddComponent<game::GameOverUI>();
    gameOverUI.bombReason = "A BOMB GOT THROUGH";
    gameOverUI.sequenceShotReason = "A VOLLEY GOT THROUGH";
    gameOverUI.hitsReason = "OUT OF LIVES";

    engine::Image& gameOver = ui.Overlay("Game Over Screen", canvas, palette::kDim, false);
    // The end framing leaves the island and the fallen boy in the upper half of the screen: the
    // title and its reason stand below them, above the restart button.
    ui.Label("Game Over Title", gameOver.transform(), "GAME OVER", kTitleFont, {1000.0f, 160.0f},
             {0.0f, kLostTitleY}, palette::kCoral);
    gameOverUI.gameOverReason = &ReasonLine(ui, gameOver.transform());
    ui.LabelButton("Restart Button", gameOver.transform(), "RESTART", kMainButtonFont,
                   kMainButtonSize, kMainButtonPosition, palette::kRestart,
                   Call(input, &game::GameInput::RestartButtonPressed), anchors::kBottom);

    engine::Image& continueTab = ui.Overlay("Continue Screen", canvas, palette::kDim, false);
    ui.Label("Continue Title", continueTab.transform(), "CONTINUE?", kTitleFont, {1000.0f, 160.0f},
             {0.0f, kLostTitleY}, palette::kGold);
    gameOverUI.continueReason = &ReasonLine(ui, continueTab.transform());
    // The seconds left, a big number just over the title where the eye already is.
    gameOverUI.continueCountdown =
        &ui.Label("Continue Countdown", continueTab.transform(), "", 110.0f, {200.0f, 130.0f},
                  {0.0f, kLostTitleY + 140.0f}, palette::kText);
    // Taken as a Ref because the video button's handler runs long after this function has
    // returned.
    engine::Ref<game::GameOverUI> offer = &gameOverUI;
    engine::Button& video =
        ui.LabelButton("Video Button", continueTab.transform(), "WATCH VIDEO", 80.0f,
                       kMainButtonSize, kMainButtonPosition, palette::kVideo,
                       Call(input, &game::GameInput::RewardedVideoButton), anchors::kBottom);
    // The lookup happens once, here, and the handler keeps its result. An Admob object added to
    // the scene afterwards would not be picked up.
    engine::Ref<game::Admob> ads = ui.world().scene().FindObjectOfType<game::Admob>();
    // Appended ahead of the ad request, so the countdown is stopped before the video is asked for
    // and can't run out behind it.
    video.onClick.push_back([offer] { offer->StopContinueCountdown(); });
    video.onClick.push_back([ads] { ads->showRewardVideo(); });
    // Centred at 180 and 120 tall, the button spans 120 to 240 above the bottom edge, 35 units
    // clear of the video button above it.
    ui.LabelButton("Skip Button", continueTab.transform(), "SKIP", 60.0f, {320.0f, 120.0f},
                   {0.0f, 180.0f}, palette::kQuiet, Call(input, &game::GameInput::SkipButton),
                   anchors::kBottom);

    gameOverUI.gameOverTab = &gameOver.gameObject();
    gameOverUI.continueTab = &continueTab.gameObject();
    gameUI.gameOverUI = &gameOverUI;
    // The panel the round controller switches on at game over is the game-over screen itself,
    // so the next round's screen change hides it again.
    gameUI.failedTabUI = &gameOver.gameObject();
    // The same object as GameUI's `failedTabUI` and GameOverUI's `gameOverTab`. The three must
    // keep pointing at one panel, or one of them would switch a screen that the others don't know
    // about.
    core.failedUI = &gameOver.gameObject();
}

// A finger sliding from side to side over a track, under the boy's feet: drag to play.
void BuildDragHint(const UiBuilder& ui, engine::Transform& canvas, game::GameUI& gameUI) {
    // A group 420 tall centred 260 above the bottom edge, so it spans 50 to 470. The parts below
    // are placed from its centre: the caption, centred at +150, ends up 410 above the edge.
    engine::RectTransform& hint =
        ui.Element("Drag Hint", canvas, {900.0f, 420.0f}, {0.0f, 260.0f}, anchors::kBottom);
    ui.Label("Drag Hint Caption", hint.transform(), kDragHint, 64.0f, {900.0f, 80.0f},
             {0.0f, 150.0f}, palette::kText);
    ui.RoundedBox("Drag Hint Track", hint.transform(), {560.0f, 18.0f}, {0.0f, 60.0f},
                  engine::Color(1.0f, 1.0f, 1.0f, 0.5f), 9.0f);
    // The finger's box reaches from -135 to +55 and the track from +51 to +69, so the hand touches
    // the track from below rather than covering it.
    engine::Image& finger = ui.Picture("Drag Hint Finger", hint.transform(), {190.0f, 190.0f},
                                       {0.0f, -40.0f}, palette::kText);
    finger.sprite = ui.sprites().hand();
    finger.preserveAspect = true;
    auto& animation = hint.gameObject().AddComponent<game::OnBoardingHint>();
    // The animation gets the finger's RectTransform alone, so the caption and the track can stay
    // still while the finger moves.
    animation.finger = finger.GetComponent<engine::RectTransform>();
    // Element has no parameter for starting inactive, as Cover and Overlay do, so the finished
    // hint is switched off by hand.
    hint.gameObject().SetActive(false);

    auto& onBoardingUI = gameUI.gameObject().AddComponent<game::OnBoardingUI>();
    onBoardingUI.onBoarding = &hint.gameObject();
    gameUI.onBoardingUI = &onBoardingUI;
}

// A gear: a disc with eight teeth round it and a hole in the middle.
void BuildGear(const UiBuilder& ui, engine::Transform& button) {
    // Each bar through the middle makes two opposite teeth.
    constexpr int kBars = 4;
    // The bars are 112 long, so each tooth sticks out (112 - 84) / 2 = 14 units beyond the disc. A
    // disc of 112 or more would swallow the teeth.
    constexpr float kDisc = 84.0f;
    for (int bar = 0; bar < kBars; ++bar) {
        engine::Image& image = ui.RoundedBox("Gear Teeth " + std::to_string(bar + 1), button,
                                             {26.0f, 112.0f}, {}, palette::kText, 6.0f);
        // Half a turn is enough because a bar serves both of its ends: the four bars stand at 0,
        // 45, 90 and 135 degrees, which gives a tooth every 45 degrees. The float factor keeps the
        // division from being done in integers.
        image.transform().SetLocalEulerAngles({0.0f, 0.0f, bar * 180.0f / kBars});
    }
    ui.Picture("Gear Disc", button, {kDisc, kDisc}, {}, palette::kText).sprite =
        ui.sprites().circle();
    // The hole is no real opening but a smaller disc in the colour BuildSettings gives the
    // button's face. If that colour changes, this one must change with it.
    ui.Picture("Gear Hole", button, {34.0f, 34.0f}, {}, palette::kQuiet).sprite =
        ui.sprites().circle();
}

// Makes a circular button of the fixed corner size and returns it, so that the caller can put an
// icon on it and append more handlers. The handler passed in is the first in the list; those added
// later come after it.
engine::Button& RoundButton(const UiBuilder& ui, const std::string& name, engine::Transform& parent,
                            engine::Vector2 position, engine::Color color,
                            std::function<void()> onClick,
                            engine::Vector2 anchor = anchors::kCenter) {
    engine::Image& face =
        ui.Picture(name, parent, {kCornerButtonSize, kCornerButtonSize}, position, color, anchor);
    face.sprite = ui.sprites().circle();
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.onClick.push_back(std::move(onClick));
    return button;
}

// Puts the speaker icon on a child of the round button and the SoundButton component on the button
// itself. The component is given the icon with both sprites and both colours, so its changes touch
// the icon and leave the button's face as it is.
game::SoundButton& BuildSoundToggle(const UiBuilder& ui, engine::Transform& panel,
                                    engine::Vector2 position, engine::Ref<game::GameInput> input) {
    engine::Button& button = RoundButton(ui, "Sound Button", panel, position, palette::kQuiet,
                                         Call(input, &game::GameInput::SoundButtonPressed));
    engine::Image& icon =
        ui.Picture("Sound Icon", button.transform(), {96.0f, 96.0f}, {}, palette::kToggleOn);
    icon.preserveAspect = true;
    auto& toggle = button.gameObject().AddComponent<game::SoundButton>();
    toggle.soundImage = &icon;
    toggle.soundOn = ui.sprites().speakerOn();
    toggle.soundOff = ui.sprites().speakerOff();
    toggle.soundOnColor = palette::kToggleOn;
    toggle.soundOffColor = palette::kToggleOff;
    return toggle;
}

// A phone between two pairs of buzz lines; off greys it and strikes it through.
game::VibrationButton& BuildVibrationToggle(const UiBuilder& ui, engine::Transform& panel,
                                            engine::Vector2 position,
                                            engine::Ref<game::GameInput> input) {
    engine::Button& button = RoundButton(ui, "Vibration Button", panel, position, palette::kQuiet,
                                         Call(input, &game::GameInput::VibrationButtonPressed));
    // This empty element groups the phone and the strike mark, so both are centred on the button
    // and can be moved together.
    engine::RectTransform& icon =
        ui.Element("Vibration Icon", button.transform(), {110.0f, 110.0f});
    engine::Image& phone = ui.RoundedBox("Vibration Phone", icon.transform(), {46.0f, 80.0f}, {},
                                         palette::kToggleOn, 10.0f);
    for (float side : {-1.0f, 1.0f}) {
        for (float offset : {36.0f, 50.0f}) {
            // Gives lines at -36, -50, 36 and 50 from the phone's centre, the inner pair 44 tall
            // and the outer pair 28, so the buzz tapers off outwards. The exact float comparison
            // is sound because `offset` is a copy of the same literal.
            ui.RoundedBox("Vibration Buzz", phone.transform(),
                          {7.0f, offset == 36.0f ? 44.0f : 28.0f}, {side * offset, 0.0f},
                          palette::kToggleOn, 3.5f);
        }
    }
    // Turned by 45 degrees, the bar takes up at most (130 + 14) x 0.707, about 102 units each way,
    // which stays inside the 110-unit icon.
    engine::Image& strike = ui.RoundedBox("Vibration Off Mark", icon.transform(), {14.0f, 130.0f},
                                          {}, palette::kCoral, 7.0f);
    strike.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    auto& toggle = button.gameObject().AddComponent<game::VibrationButton>();
    toggle.vibrationImage = &phone;
    toggle.vibrationOnColor = palette::kToggleOn;
    toggle.vibrationOffColor = palette::kToggleOff;
    // The component gets the mark's whole object, not its image, so that it can switch the mark on
    // and off instead of recolouring it.
    toggle.vibrationOffMark = &strike.gameObject();
    // After the press has flipped the setting.
    engine::Ref<game::VibrationButton> look = &toggle;
    button.onClick.push_back([look] { look->UpdateButton(); });
    return toggle;
}

// Builds the gear button and the panel that belongs to it, side by side under one cover. The gear
// isn't a child of the panel, so it stays visible while the panel is hidden.
void BuildSettings(const UiBuilder& ui, engine::Transform& canvas, game::GameUI& gameUI,
                   engine::Ref<game::GameInput> input) {
    engine::RectTransform& area = ui.Cover("Settings", canvas);
    engine::Button& gear = RoundButton(
        ui, "Settings Button", area.transform(), {-kCornerInset, -kCornerInset}, palette::kQuiet,
        Call(input, &game::GameInput::SettingsButtonPressed), anchors::kTopRight);
    BuildGear(ui, gear.transform());

    // Shares the gear's horizontal centre. Its own centre lies 350 below the gear's and its half
    // height is 280, so its top edge is 70 units under the gear's centre.
    engine::Image& panel = ui.RoundedBox("Settings Panel", area.transform(), {200.0f, 560.0f},
                                         {-kCornerInset, -kCornerInset - 350.0f}, palette::kPanel,
                                         40.0f, anchors::kTopRight);
    game::SoundButton& sound = BuildSoundToggle(ui, panel.transform(), {0.0f, 180.0f}, input);
    game::VibrationButton& vibration =
        BuildVibrationToggle(ui, panel.transform(), {0.0f, 10.0f}, input);
    // Here the position counts from the panel's centre, not from a screen edge. The button spans
    // -220 to -130, inside the panel's lower end at -280.
    engine::Button& privacy = ui.LabelButton("Privacy Button", panel.transform(), "PRIVACY", 34.0f,
                                             {170.0f, 90.0f}, {0.0f, -175.0f}, palette::kQuiet,
                                             Call(input, &game::GameInput::GDPRButtonPressed));
    engine::Ref<game::Admob> ads = ui.world().scene().FindObjectOfType<game::Admob>();
    privacy.onClick.push_back([ads] { ads->PrivacyPolicy(); });
    // RoundedBox makes an active element, so the panel is hidden here, once its contents are in
    // place.
    panel.gameObject().SetActive(false);

    auto& settingsUI = gameUI.gameObject().AddComponent<game::SettingsUI>();
    settingsUI.mainSettingsTab = &gear.gameObject();
    settingsUI.settingsTab = &panel.gameObject();
    settingsUI.soundButton = &sound;
    settingsUI.vibrationButton = &vibration;
    gameUI.settingsUI = &settingsUI;
}

// Builds the purchase offer as an inactive overlay with a panel for buying, restoring and closing.
// GameUI gets the overlay through `noAdsScreen`, and its ShowNoAdsScreen and HideNoAdsScreen are
// what the buttons call to open and close it.
void BuildNoAdsScreen(const UiBuilder& ui, engine::Transform& canvas, game::GameUI& gameUI,
                      engine::Ref<game::GameInput> input) {
    engine::Image& screen = ui.Overlay("No Ads Screen", canvas, palette::kDim, false);
    // The catcher covers the whole screen, so it goes in before the panel, whose own buttons still
    // have to receive presses.
    ui.BlockPresses(screen.transform());
    engine::Image& panel = ui.RoundedBox("No Ads Panel", screen.transform(), {860.0f, 760.0f}, {},
                                         palette::kPanel, 60.0f);
    ui.Label("No Ads Title", panel.transform(), "NO ADS", 110.0f, {800.0f, 130.0f}, {0.0f, 250.0f},
             palette::kGold);
    ui.Label("No Ads Text", panel.transform(), "Play the cove\nwithout any ads.", 56.0f,
             {800.0f, 140.0f}, {0.0f, 80.0f}, palette::kText);
    // One lookup serves both the buy and the restore handler, which each keep their own copy of
    // the reference.
    engine::Ref<game::NoAdsPurchase> purchase =
        ui.world().scene().FindObjectOfType<game::NoAdsPurchase>();
    // LabelButton returns the new button, so the purchase call is chained on as a second handler,
    // behind the report to GameInput.
    ui.LabelButton("Buy Button", panel.transform(), "BUY", 80.0f, {400.0f, 140.0f}, {0.0f, -60.0f},
                   palette::kPlay, Call(input, &game::GameInput::NoAdsButtonPressed))
        .onClick.push_back([purchase] { purchase->BuyNoAds(); });
    ui.LabelButton("Restore Button", panel.transform(), "RESTORE PURCHASES", 44.0f,
                   {640.0f, 110.0f}, {0.0f, -200.0f}, palette::kQuiet,
                   Call(input, &game::GameInput::RestorePurchasesButtonPressed))
        .onClick.push_back([purchase] { purchase->RestorePurchases(); });
    engine::Ref<game::GameUI> screens = &gameUI;
    // Alone among the buttons built here, this one doesn't go through GameInput: closing needs
    // nothing but GameUI.
    ui.LabelButton("Close Button", panel.transform(), "CLOSE", 50.0f, {340.0f, 100.0f},
                   {0.0f, -320.0f}, palette::kCoral, [screens] { screens->HideNoAdsScreen(); });
    gameUI.noAdsScreen = &screen.gameObject();
}

}  // namespace

// Meant to run once per GameUI: a second run would add another set of elements and components and
// leave the GameUI fields pointing at the newer ones. The GameUI object's own transform serves as
// the canvas. The no-ads screen, which blocks presses on what lies beneath it, is built after the
// main screen and the settings.
void BuildScreens(const UiBuilder& ui, game::GameUI& gameUI, engine::Ref<game::GameInput> input,
                  game::GameCore& core) {
    engine::Transform& canvas = gameUI.transform();
    BuildMainTab(ui, canvas, gameUI, input);
    BuildLevelPassedTab(ui, canvas, gameUI, input);
    BuildGameOverTabs(ui, canvas, gameUI, input, core);
    BuildDragHint(ui, canvas, gameUI);
    BuildPauseScreen(ui, gameUI);
    BuildSettings(ui, canvas, gameUI, input);
    BuildNoAdsScreen(ui, canvas, gameUI, input);
    BuildQuitDialog(ui, gameUI);
    BuildCharacterProgress(ui, gameUI, input);
}

}  // namespace content
