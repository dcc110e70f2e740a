#include "game/debug/DebugConsole.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/math/Decimal.h"
#include "engine/math/HtmlColor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/debug/DebugCharacterTracker.h"
#include "game/debug/DebugFingerTracker.h"
#include "game/flow/GameCore.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "sdk/publisher/PublisherSdk.h"

namespace game {

namespace {

// Spaces round a number are forgiven; anything else round it is not.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number, within the int range.
std::optional<int> ParseWholeNumber(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

// A finite decimal number that a float holds.
std::optional<float> ParseFiniteFloat(std::string_view text) {
    const std::optional<double> value = engine::ParseDecimal(Trimmed(text));
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) {
        return {};
    }
    return static_cast<float>(*value);
}

}  // namespace

void DebugConsole::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    gameUI = FindObjectOfType<GameUI>();
    CloseTabOnStart();
}

void DebugConsole::Update() {
    if (input().KeyDown(engine::Key::Backquote)) {
        if (IsOpen()) {
            CloseTab();
        } else {
            OpenTab();
        }
    }
    FollowOpenButtonPress();
}

// Unscaled time: a slow-motion moment does not stretch the press.
void DebugConsole::FollowOpenButtonPress() {
    if (!openButton || !openButton->isPressed()) {
        openButtonHeldSeconds_ = 0;
        return;
    }
    openButtonHeldSeconds_ += time().unscaledDeltaTime();
    if (openButtonHeldSeconds_ < openPressSeconds) return;
    openButtonHeldSeconds_ = 0;
    // The release that follows must not also click the button.
    openButton->CancelPress();
    if (!IsOpen()) OpenTab();
}

bool DebugConsole::IsOpen() const {
    return debugControlScreen && debugControlScreen->activeSelf();
}

// ---- Panel ----

void DebugConsole::CloseTabOnStart() {
    debugControlScreen->SetActive(false);
}

void DebugConsole::OpenTab() {
    debugControlScreen->SetActive(true);
    // Testers' reports (and the window tests) read from the log when the console was up.
    log().Info("debug console open");
    contentTab->SetLocalPosition({0, -5000, 0});
    UpdateNames();
}

void DebugConsole::CloseTab() {
    debugControlScreen->SetActive(false);
    gameCore->DEBUG_ResetLevel();
}

void DebugConsole::ResetData() {
    gameCore->DEBUG_ResetData();
    UpdateNames();
}

void DebugConsole::NextBoySkin() {
    gameData->DEBUG_freezeBoyIndex = true;
    gameData->DEBUG_freezeBallIndex = true;
    gameData->SetDEBUG_boyIndex(gameData->DEBUG_boyIndex() + 1);
    UpdateNames();
}

void DebugConsole::PrevBoySkin() {
    gameData->DEBUG_freezeBoyIndex = true;
    gameData->DEBUG_freezeBallIndex = true;
    gameData->SetDEBUG_boyIndex(gameData->DEBUG_boyIndex() - 1);
    UpdateNames();
}

void DebugConsole::NextBallSkin() {
    gameData->DEBUG_freezeBallIndex = true;
    gameData->SetDEBUG_ballIndex(gameData->DEBUG_ballIndex() + 1);
    UpdateNames();
}

void DebugConsole::PrevBallSkin() {
    gameData->DEBUG_freezeBallIndex = true;
    gameData->SetDEBUG_ballIndex(gameData->DEBUG_ballIndex() - 1);
    UpdateNames();
}

void DebugConsole::NextEnvSkin() {
    gameData->DEBUG_freezeEnvIndex = true;
    gameData->SetDEBUG_envIndex(gameData->DEBUG_envIndex() + 1);
    UpdateNames();
}

void DebugConsole::PrevEnvSkin() {
    gameData->DEBUG_freezeEnvIndex = true;
    gameData->SetDEBUG_envIndex(gameData->DEBUG_envIndex() - 1);
    UpdateNames();
}

// The A/B test panel of the publisher is not part of this build.
void DebugConsole::ShowDebugABConsole() {}

// A name list shorter than its templates is a fault of the scene: at() throws and the world
// logs it with this object's name.
void DebugConsole::UpdateNames() {
    boyName = boyNamesArray.at(static_cast<std::size_t>(gameData->DEBUG_boyIndex()));
    ballName = ballNamesArray.at(static_cast<std::size_t>(gameData->DEBUG_ballIndex()));
    envName = envNamesArray.at(static_cast<std::size_t>(gameData->DEBUG_envIndex()));
    ballSpawnSpeedModifierPlaceHolder = engine::ShortestDecimal(gameData->RateModifierCalculated());
    ballMoveSpeedModifierPlaceHolder = engine::ShortestDecimal(gameData->SpeedModifierCalculated());
}

// ---- Text fields ----

// Only levels a profile can hold: a level below 1 has no layout or factor to play with.
void DebugConsole::SetLevel(std::string_view text) {
    std::optional<int> level = ParseWholeNumber(text);
    if (level && *level >= 1 && *level <= GameData::kHighestLevel) gameData->SetLevel(*level);
    gameCore->DEBUG_ResetLevel();
    UpdateNames();
}

// A factor below 0 is no rate at all; 0 itself stops the shots, which testers may want; past
// kMostFactor nothing plays.
void DebugConsole::SetBallSpawnSpeed(std::string_view text) {
    float rate = gameData->RateModifierCalculated();
    std::optional<float> entered = ParseFiniteFloat(text);
    if (entered && *entered >= 0 && *entered <= kMostFactor) rate = *entered;
    gameData->DEBUG_freezeBallRate = true;
    gameData->DEBUG_ballRate = rate;
    UpdateNames();
}

void DebugConsole::SetBallMoveSpeed(std::string_view text) {
    float speed = gameData->SpeedModifierCalculated();
    std::optional<float> entered = ParseFiniteFloat(text);
    if (entered && *entered >= 0 && *entered <= kMostFactor) speed = *entered;
    gameData->DEBUG_freezeBallSpeed = true;
    gameData->DEBUG_ballSpeed = speed;
    UpdateNames();
}

void DebugConsole::SetCameraFov(std::string_view text) {
    if (std::optional<float> fov = ParseFiniteFloat(text)) gameCore->DEBUG_SetCameraFov(*fov);
}

void DebugConsole::SetCameraRotationFrom(std::string_view text, float& angle) {
    if (std::optional<float> entered = ParseFiniteFloat(text)) angle = *entered;
    gameCore->DEBUG_SetCameraRotation(x_rot, y_rot, z_rot);
}

void DebugConsole::SetCameraRotation_x(std::string_view text) {
    SetCameraRotationFrom(text, x_rot);
}

void DebugConsole::SetCameraRotation_y(std::string_view text) {
    SetCameraRotationFrom(text, y_rot);
}

void DebugConsole::SetCameraRotation_z(std::string_view text) {
    SetCameraRotationFrom(text, z_rot);
}

void DebugConsole::SetCoveredBackColor(std::string_view text) {
    std::optional<engine::Color> color = engine::ParseHtmlColor(text);
    if (!color) return;
    coveredBackground->GetComponent<engine::SpriteRenderer>()->color = *color;
}

// ---- Toggles ----

void DebugConsole::Toggle_godMode(bool state) {
    gameData->DEBUG_godMode = state;
}

void DebugConsole::Toggle_noOnboarding(bool state) {
    gameData->DEBUG_noOnboarding = state;
}

// A hidden boy is still located by the marker.
void DebugConsole::Toggle_showPlayer(bool state) {
    gameData->DEBUG_showPlayer = state;
    if (state) {
        debugCharacterTracker->DEBUG_StopTracking();
    } else {
        debugCharacterTracker->DEBUG_StartTracking();
    }
}

void DebugConsole::Toggle_noUI(bool state) {
    gameData->DEBUG_noUI = state;
    if (!state) return;
    gameUI->DEBUG_HideInGameUI();
    gameUI->DEBUG_HideScore();
    gameUI->DEBUG_HidePerfects();
    gameUI->LevelProgressUI()->DeactivateTab();
}

void DebugConsole::Toggle_showAds(bool state) {
    gameData->DEBUG_showAds = state;
    if (state) return;
    sdk::PublisherSdk& publisher = world().Service<sdk::PublisherSdk>();
    publisher.HideBanner();
    publisher.HideCrossPromotion();
}

void DebugConsole::Toggle_showLevelBar(bool state) {
    gameData->DEBUG_showLevelBar = state;
    if (state) {
        gameUI->LevelProgressUI()->ActivateTab();
        gameUI->LevelProgressUI()->ResetProgress();
    } else {
        gameUI->LevelProgressUI()->DeactivateTab();
    }
}

void DebugConsole::Toggle_showPerfects(bool state) {
    gameData->DEBUG_showPerfects = state;
    if (!state) gameUI->DEBUG_HidePerfects();
}

void DebugConsole::Toggle_showScore(bool state) {
    gameData->DEBUG_showScore = state;
    if (!state) gameUI->DEBUG_HideScore();
}

void DebugConsole::Toggle_thinBridge(bool state) {
    gameData->DEBUG_thinBridge = state;
}

void DebugConsole::Toggle_coinsOnWideBridge(bool state) {
    gameData->DEBUG_coinsOnWideBridge = state;
}

void DebugConsole::Toggle_trackFinger(bool state) {
    gameData->DEBUG_trackFinger = state;
    if (state) {
        debugFingerTracker->DEBUG_StartFingerTracking();
    } else {
        debugFingerTracker->DEBUG_StopFingerTracking();
    }
}

void DebugConsole::Toggle_voxelCharacters(bool state) {
    gameData->DEBUG_voxelCharacters = state;
}

void DebugConsole::Toggle_coverBackground(bool state) {
    gameData->DEBUG_coverBackground = state;
    coveredBackground->SetActive(state);
}

}  // namespace game
