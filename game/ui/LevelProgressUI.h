#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameCore;
class GameData;

// The level bar: current and next level numbers and one stripe per stage of the level, with an
// easy two-stage variant for the first levels.
class LevelProgressUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelProgressTab;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;
    int currentStage = 0;
    std::vector<engine::Ref<engine::Image>> progressStripes;
    std::vector<engine::Ref<engine::Image>> progressPoints;
    engine::Ref<engine::GameObject> levelProgressEasyTab;
    engine::Ref<engine::Text> currentEasyLevelText;
    engine::Ref<engine::Text> nextEasyLevelText;
    int currentEasyStage = 0;
    std::vector<engine::Ref<engine::Image>> progressEasyStripes;
    std::vector<engine::Ref<engine::Image>> progressEasyPoints;

    void Awake() override;

    void ActivateTab();
    void DeactivateTab();
    void ResetProgress();
    void UpdateProgress();
    void NextStage();
    void LevelPassed();
    void UpdateLevel();

private:
    // The easy bar serves the levels with two stages; decided afresh at each call.
    bool EasyBarInUse() const;
    const std::vector<engine::Ref<engine::Image>>& StripesInUse() const;
    const std::vector<engine::Ref<engine::Image>>& PointsInUse() const;

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
};

}  // namespace game
