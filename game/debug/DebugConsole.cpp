/*
 * Drives a testers' panel from text commands, a key and a long button press. Update first checks
 * that the session is a tester's, then runs the frame's queued commands through a table that maps
 * each name to a member function. Most of those functions write a switch or a frozen value into
 * GameData, and some also act at once through GameCore, GameUI or the trackers. Opening holds the
 * world paused and closing releases that hold and resets the level, so both must go through
 * OpenTab and CloseTab.
 */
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
    // Blank text has to leave here, because substr with npos as its start would throw. For " 12 "
    // first is 1 and the last kept index is 2, which gives "12".
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number, within the int range.
std::optional<int> ParseWholeNumber(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    // from_chars takes a minus but no plus sign, and stops at the first character that does not
    // fit. Comparing end with the text's end therefore refuses "12a" and "2.5", while a number too
    // large for an int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

// A finite decimal number that a float holds.
std::optional<float> ParseFiniteFloat(std::string_view text) {
    const std::optional<double> value = engine::ParseDecimal(Trimmed(text));
    // The range is checked while the value is still a double, since converting one beyond the
    // float range is undefined. 1e39 is refused here, as a float ends near 3.4e38.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) {
        return {};
    }
    return static_cast<float>(*value);
}

// An operation of the panel by the name its command carries.
struct Operation {
    // An entry sets one of the three pointers, and that choice decides which argument RunCommand
    // accepts for the name.
    std::string_view name;
    void (DebugConsole::*plain)() = nullptr;
    void (DebugConsole::*text)(std::string_view) = nullptr;
    void (DebugConsole::*toggle)(bool) = nullptr;
};

using C = DebugConsole;
// The entries are positional: plain, text, toggle. A new text or toggle operation needs its
// leading nullptrs; without them its function lands in a slot of another type and does not
// compile.
const Operation kOperations[] = {
    {"CloseTab", &C::CloseTab},
    {"ResetData", &C::ResetData},
    {"NextBoySkin", &C::NextBoySkin},
    {"PrevBoySkin", &C::PrevBoySkin},
    {"NextBallSkin", &C::NextBallSkin},
    {"PrevBallSkin", &C::PrevBallSkin},
    {"NextEnvSkin", &C::NextEnvSkin},
    {"PrevEnvSkin", &C::PrevEnvSkin},
    {"ShowDebugABConsole", &C::ShowDebugABConsole},
    {"SetLevel", nullptr, &C::SetLevel},
    {"SetBallSpawnSpeed", nullptr, &C::SetBallSpawnSpeed},
    {"SetBallMoveSpeed", nullptr, &C::SetBallMoveSpeed},
    {"SetCameraFov", nullptr, &C::SetCameraFov},
    {"SetCameraRotation_x", nullptr, &C::SetCameraRotation_x},
    {"SetCameraRotation_y", nullptr, &C::SetCameraRotation_y},
    {"SetCameraRotation_z", nullptr, &C::SetCameraRotation_z},
    {"SetCoveredBackColor", nullptr, &C::SetCoveredBackColor},
    {"Toggle_godMode", nullptr, nullptr, &C::Toggle_godMode},
    {"Toggle_noOnboarding", nullptr, nullptr, &C::Toggle_noOnboarding},
    {"Toggle_showPlayer", nullptr, nullptr, &C::Toggle_showPlayer},
    {"Toggle_noUI", nullptr, nullptr, &C::Toggle_noUI},
    {"Toggle_showAds", nullptr, nullptr, &C::Toggle_showAds},
    {"Toggle_showLevelBar", nullptr, nullptr, &C::Toggle_showLevelBar},
    {"Toggle_showPerfects", nullptr, nullptr, &C::Toggle_showPerfects},
    {"Toggle_showScore", nullptr, nullptr, &C::Toggle_showScore},
    {"Toggle_thinBridge", nullptr, nullptr, &C::Toggle_thinBridge},
    {"Toggle_coinsOnWideBridge", nullptr, nullptr, &C::Toggle_coinsOnWideBridge},
    {"Toggle_trackFinger", nullptr, nullptr, &C::Toggle_trackFinger},
    {"Toggle_voxelCharacters", nullptr, nullptr, &C::Toggle_voxelCharacters},
    {"Toggle_coverBackground", nullptr, nullptr, &C::Toggle_coverBackground},
};

}  // namespace

void DebugConsole::RunCommand(std::string_view command) {
    // Only the first space splits, so "SetLevel 12" gives "SetLevel" and "12", and later spaces
    // stay in the argument. With no space, find returns npos and substr takes the whole command as
    // the name.
    const std::size_t space = command.find(' ');
    const std::string_view name = command.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view() : command.substr(space + 1);
    for (const Operation& operation : kOperations) {
        if (operation.name != name) continue;
        // A plain operation given an argument, such as "CloseTab 1", does not run and ends at the
        // warning below.
        if (operation.plain && argument.empty()) {
            (this->*operation.plain)();
            return;
        }
        // Text operations run even with an empty argument; their own parsing decides what to do
        // with it.
        if (operation.text) {
            (this->*operation.text)(argument);
            return;
        }
        // Nothing but "1" or "0" is a state, so "true" changes nothing and is logged as unknown.
        if (operation.toggle && (argument == "1" || argument == "0")) {
            (this->*operation.toggle)(argument == "1");
            return;
        }
    }
    log().Warning("debug console: no such command: " + std::string(command.substr(0, 64)));
}

void DebugConsole::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    gameUI = FindObjectOfType<GameUI>();
    // CloseTab would not do here, as it also resets the level, which nobody has asked for at
    // start-up.
    CloseTabOnStart();
}

void DebugConsole::Update() {
    // A player's session has no way in.
    if (!testerSession_) {
        // Dropping the time here keeps a half-finished press from counting if the session becomes
        // a tester's later.
        openButtonHeldSeconds_ = 0;
        return;
    }
    for (const std::string& command : input().commands()) {
        if (!IsOpen()) break;  // a command of a panel closed meanwhile
        world().Guard(*this, "a debug console command", [&] { RunCommand(command); });
    }
    // Read after the commands, so commands arriving in the frame that closes the panel by key
    // still run, and those arriving in the frame that opens it do not.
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
    // Letting go early drops the time gathered so far, so several short taps never add up to a
    // long press.
    if (!openButton || !openButton->isPressed()) {
        openButtonHeldSeconds_ = 0;
        return;
    }
    openButtonHeldSeconds_ += time().unscaledDeltaTime();
    // Reaching the limit exactly is enough: with a limit of 1 second and frames of 0.25, the
    // fourth frame opens the panel.
    if (openButtonHeldSeconds_ < openPressSeconds) return;
    openButtonHeldSeconds_ = 0;
    // The release that follows must not also click the button.
    openButton->CancelPress();
    if (!IsOpen()) OpenTab();
}

bool DebugConsole::IsOpen() const {
    // An unset screen counts as closed, so Update then runs no commands.
    return debugControlScreen && debugControlScreen->activeSelf();
}

// ---- Panel ----

void DebugConsole::CloseTabOnStart() {
    debugControlScreen->SetActive(false);
}

void DebugConsole::OpenTab() {
    debugControlScreen->SetActive(true);
    // The round stands still behind the panel, as behind the pause screen.
    world().HoldPaused(true, engine::PauseHolder::Tool);
    // Testers' reports (and the window tests) read from the log when the console was up.
    log().Info("debug console open");
    contentTab->SetLocalPosition({0, -5000, 0});
    // Comes last because a short name list makes it throw; by then the panel is up and the pause
    // is held, so CloseTab can still undo both.
    UpdateNames();
}

void DebugConsole::CloseTab() {
    debugControlScreen->SetActive(false);
    world().HoldPaused(false, engine::PauseHolder::Tool);
    // Every close resets the level, by key or by command, even when nothing was changed.
    gameCore->DEBUG_ResetLevel();
}

void DebugConsole::ResetData() {
    gameCore->DEBUG_ResetData();
    // The factors shown depend on the level, so they are read again after the reset.
    UpdateNames();
}

void DebugConsole::NextBoySkin() {
    gameData->DEBUG_freezeBoyIndex = true;
    // The ball is frozen along with the character, so that SetBallPrefab at the next level start
    // does not replace the ball being tested.
    gameData->DEBUG_freezeBallIndex = true;
    gameData->SetDEBUG_boyIndex(gameData->DEBUG_boyIndex() + 1);
    UpdateNames();
}

void DebugConsole::PrevBoySkin() {
    gameData->DEBUG_freezeBoyIndex = true;
    gameData->DEBUG_freezeBallIndex = true;
    // Stepping back from 0 hands over -1; the setter wraps it into the list, so no check is needed
    // here.
    gameData->SetDEBUG_boyIndex(gameData->DEBUG_boyIndex() - 1);
    UpdateNames();
}

void DebugConsole::NextBallSkin() {
    // Only the ball is frozen, so the character goes on following the level.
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
    // Each name list must follow the order of its templates, because the same index selects from
    // both. If one look-up throws, the fields after it keep their previous text.
    boyName = boyNamesArray.at(static_cast<std::size_t>(gameData->DEBUG_boyIndex()));
    ballName = ballNamesArray.at(static_cast<std::size_t>(gameData->DEBUG_ballIndex()));
    envName = envNamesArray.at(static_cast<std::size_t>(gameData->DEBUG_envIndex()));
    // Once a factor is frozen, these calls return the console's value, so the placeholder shows
    // what was entered.
    ballSpawnSpeedModifierPlaceHolder = engine::ShortestDecimal(gameData->RateModifierCalculated());
    ballMoveSpeedModifierPlaceHolder = engine::ShortestDecimal(gameData->SpeedModifierCalculated());
}

// ---- Text fields ----

// Only levels a profile can hold: a level below 1 has no layout or factor to play with.
void DebugConsole::SetLevel(std::string_view text) {
    std::optional<int> level = ParseWholeNumber(text);
    // A number out of range is ignored rather than clamped: "0" leaves the level as it was. The
    // reset below runs either way, so a refused entry restarts the current level.
    if (level && *level >= 1 && *level <= GameData::kHighestLevel) gameData->SetLevel(*level);
    gameCore->DEBUG_ResetLevel();
    UpdateNames();
}

// A factor below 0 is no rate at all; 0 itself stops the shots, which testers may want; past
// kMostFactor nothing plays.
void DebugConsole::SetBallSpawnSpeed(std::string_view text) {
    // Must be read before the freeze flag is set, since from then on the call returns
    // DEBUG_ballRate itself. It is also the fallback: typing "abc" while the factor is 1.2 freezes
    // the rate at 1.2.
    float rate = gameData->RateModifierCalculated();
    std::optional<float> entered = ParseFiniteFloat(text);
    if (entered && *entered >= 0 && *entered <= kMostFactor) rate = *entered;
    gameData->DEBUG_freezeBallRate = true;
    gameData->DEBUG_ballRate = rate;
    UpdateNames();
}

void DebugConsole::SetBallMoveSpeed(std::string_view text) {
    // Read ahead of the freeze for the same reason as the rate; a refused entry pins the speed at
    // its present factor.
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
    // The reference points at one of the three stored angles, so the new value is in place before
    // they are sent together. Entering 90 for y keeps x and z, and a refused entry sends the
    // angles unchanged.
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
    // Sets the colour only; whether the cover is visible is up to Toggle_coverBackground. The
    // object must carry a SpriteRenderer.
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
    // Switching the flag off brings nothing back here; it only stops suppressing what the other
    // components show.
    if (!state) return;
    gameUI->DEBUG_HideInGameUI();
    gameUI->DEBUG_HideScore();
    gameUI->DEBUG_HidePerfects();
    gameUI->LevelProgressUI()->DeactivateTab();
}

void DebugConsole::Toggle_showAds(bool state) {
    gameData->DEBUG_showAds = state;
    // Allowing ads again shows none by itself, while forbidding them also takes down what may be
    // on screen now.
    if (state) return;
    sdk::PublisherSdk& publisher = world().Service<sdk::PublisherSdk>();
    publisher.HideBanner();
    publisher.HideCrossPromotion();
}

void DebugConsole::Toggle_showLevelBar(bool state) {
    gameData->DEBUG_showLevelBar = state;
    if (state) {
        gameUI->LevelProgressUI()->ActivateTab();
        // The bar comes back at once, unlike the score and the perfects, and starts from reset
        // progress.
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
    // Hiding acts immediately. Showing only clears the flag's veto, and ScoreShown still answers
    // no while DEBUG_noUI is set.
    if (!state) gameUI->DEBUG_HideScore();
}

void DebugConsole::Toggle_thinBridge(bool state) {
    // Switching this off does not promise a wide bridge, as ThinBridge also holds for the
    // "NoRunner" cohort.
    gameData->DEBUG_thinBridge = state;
}

void DebugConsole::Toggle_coinsOnWideBridge(bool state) {
    // Without coins a wide bridge is crossed the way a thin one is, with the bat frozen and the
    // controls off; see ThinBridgeWalk.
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
    // The cover changes at once, without waiting for the level reset on closing.
    coveredBackground->SetActive(state);
}

}  // namespace game
