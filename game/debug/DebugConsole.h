#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class DebugCharacterTracker;
class DebugFingerTracker;
class GameCore;
class GameData;
class GameUI;

// The testers' tuning console: jump to a level, reset the profile, freeze the ball speed and
// spawn rate, pick the layout, character and ball, switch interface parts and bridge variants,
// set the camera. Its operations are what the panel's buttons, toggles and text fields call;
// the labels are plain text the panel shows. Closing the panel rebuilds the level, so the
// choices take effect.
//
// It is for testers only: in a testers' session it opens and closes with the backquote key,
// and opens on a long press of the settings button, which then does not also open the
// settings; in a player's session neither does anything. While it is open the game is paused
// under it, as under the pause screen. The panel's controls reach it as commands posted
// through the world's input ("SetLevel 12", "Toggle_godMode 1", "CloseTab"), so a replay
// carries them as it carries a tap.
class DebugConsole : public engine::Behaviour {
public:
    // The largest spawn-rate or ball-speed factor the console takes: a few times the hardest
    // level's (about 2), so a tester can push the game hard and it still plays.
    static constexpr float kMostFactor = 10.0f;

    DebugConsole() { runsWhilePaused = true; }

    // Display names in the order of inGamePlayers, DEBUG_ballPrefabsList and levels; the scene
    // fills them, one per template.
    std::vector<std::string> boyNamesArray;
    std::vector<std::string> ballNamesArray;
    std::vector<std::string> envNamesArray;
    // The panel, shown while the console is open, and its scrolling content.
    engine::Ref<engine::GameObject> debugControlScreen;
    engine::Ref<engine::Transform> contentTab;
    // A full-screen cover sprite (a scene object with a sprite renderer).
    engine::Ref<engine::GameObject> coveredBackground;
    // The labels: current character, ball and layout; the factor fields' placeholders.
    std::string boyName;
    std::string ballName;
    std::string envName;
    std::string ballSpawnSpeedModifierPlaceHolder;
    std::string ballMoveSpeedModifierPlaceHolder;
    engine::Ref<DebugFingerTracker> debugFingerTracker;
    engine::Ref<DebugCharacterTracker> debugCharacterTracker;
    // The camera rotation last entered, in degrees.
    float x_rot = 32;
    float y_rot = 0;
    float z_rot = 0;
    // The button whose long press opens the console, and how long that press is in seconds.
    engine::Ref<engine::Button> openButton;
    float openPressSeconds = 2;

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameUI> gameUI;

    void Awake() override;
    void Update() override;

    bool IsOpen() const;
    // A testers' session: set by the program from its command line, never stored in a profile.
    void SetTesterSession(bool tester) { testerSession_ = tester; }
    bool TesterSession() const { return testerSession_; }
    // Runs one posted command: an operation's name, then its text or its 1 or 0. An unknown
    // command is logged and changes nothing.
    void RunCommand(std::string_view command);

    // Panel operations.
    void CloseTabOnStart();
    void OpenTab();
    void CloseTab();
    void ResetData();
    void NextBoySkin();
    void PrevBoySkin();
    void NextBallSkin();
    void PrevBallSkin();
    void NextEnvSkin();
    void PrevEnvSkin();
    void ShowDebugABConsole();
    void UpdateNames();

    // Text fields, on the end of editing.
    void SetLevel(std::string_view text);
    void SetBallSpawnSpeed(std::string_view text);
    void SetBallMoveSpeed(std::string_view text);
    void SetCameraFov(std::string_view text);
    void SetCameraRotation_x(std::string_view text);
    void SetCameraRotation_y(std::string_view text);
    void SetCameraRotation_z(std::string_view text);
    void SetCoveredBackColor(std::string_view text);

    // Toggles, with the new state.
    void Toggle_godMode(bool state);
    void Toggle_noOnboarding(bool state);
    void Toggle_showPlayer(bool state);
    void Toggle_noUI(bool state);
    void Toggle_showAds(bool state);
    void Toggle_showLevelBar(bool state);
    void Toggle_showPerfects(bool state);
    void Toggle_showScore(bool state);
    void Toggle_thinBridge(bool state);
    void Toggle_coinsOnWideBridge(bool state);
    void Toggle_trackFinger(bool state);
    void Toggle_voxelCharacters(bool state);
    void Toggle_coverBackground(bool state);

private:
    void FollowOpenButtonPress();
    void SetCameraRotationFrom(std::string_view text, float& angle);

    float openButtonHeldSeconds_ = 0;
    bool testerSession_ = false;
};

}  // namespace game
