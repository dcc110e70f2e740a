#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class GameData;
class GameInput;

// The end of a lost round: the game-over tab with its restart button, or the continue tab with
// the rewarded-video and skip buttons; never both at once. Both say in one line why the round
// was lost, and the continue tab counts down the time left to take the offer: when it runs out
// the offer is skipped.
class GameOverUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gameOverTab;
    engine::Ref<engine::GameObject> continueTab;
    // The why of the loss on each tab, and the words for each reason the round records.
    engine::Ref<engine::Text> gameOverReason;
    engine::Ref<engine::Text> continueReason;
    std::string bombReason;
    std::string sequenceShotReason;
    std::string hitsReason;
    // The whole seconds left, on the continue tab.
    engine::Ref<engine::Text> continueCountdown;
    float continueSeconds = 5.0f;  // s the offer stands

    void Awake() override;
    void Update() override;

    void ActivateGameOverTab();
    void ActivateContinueTab();
    void DeactivateTab();
    // The player took the video: the offer no longer runs out under it.
    void StopContinueCountdown();

    // The words for a recorded reason ("bomb", "seq_shot", "natural"); none for no loss.
    const std::string& ReasonWords(const std::string& reason) const;

private:
    void ShowReason();
    void ShowCountdown();

    engine::Ref<GameData> gameData;
    engine::Ref<GameInput> gameInput;
    float continueLeft = 0.0f;
    bool counting = false;
};

}  // namespace game
