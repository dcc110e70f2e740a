#pragma once

#include "engine/runtime/AppLife.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class GameData;
class GameInput;
class GameUI;

// How the game behaves as an app. Losing the front (focus, sight, a phone's background) saves
// the profile and the settings and silences the sounds; the world stands still meanwhile. A
// round in play stays paused behind the "PAUSED" screen until the player taps "RESUME", and
// then counts in before the balls fly again; menus need no screen and simply go on once back.
// The back key pauses a round, resumes from the pause screen, and on a menu asks before
// quitting.
class PauseUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pausedTab;
    // Hidden while the count-in runs in its place.
    engine::Ref<engine::GameObject> resumeButton;
    engine::Ref<engine::Text> countInText;
    engine::Ref<engine::GameObject> quitTab;
    // Real seconds between the tap on resume and play, shown as whole seconds counting down.
    float countInSeconds = 3.0f;

    PauseUI() { runsWhilePaused = true; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The pause screen is up (also while it counts in).
    bool IsPaused() const;
    bool IsCountingIn() const { return countInLeft_ > 0.0f; }
    bool IsAskingToQuit() const;

    // Bound to the screens' buttons.
    void ResumeButton();
    void QuitYesButton();
    void QuitNoButton();

private:
    void OnAppEvent(engine::AppEvent event);
    void BackPressed();
    // Saves, silences and lets go of the finger: what every pause does.
    void Suspend();
    void SaveAll();
    void ShowPauseScreen();
    void EndCountIn();
    bool RoundInPlay() const;

    engine::Ref<GameData> gameData;
    engine::Ref<GameInput> gameInput;
    engine::Ref<GameUI> gameUI;
    int listener_ = 0;
    bool wasInFront_ = true;
    float countInLeft_ = 0.0f;
};

}  // namespace game
