/*
 * Draws progress by setting image fill amounts, with currentStage as the index into whichever bar
 * is in use. UpdateProgress fills the current stripe from the zone's progress, NextStage completes
 * it and moves on, and ResetProgress goes back to the first stage for a new level. Resetting and
 * completing write to both the normal and the easy images, so either bar is right when ActivateTab
 * swaps them.
 */
#include "game/ui/LevelProgressUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/world/Level.h"

namespace game {

namespace {

void Fill(const std::vector<engine::Ref<engine::Image>>& images, float amount) {
    for (const auto& image : images) {
        image->SetFillAmount(amount);
    }
}

// Stages beyond the bar's images are left undrawn.
void FillAt(const std::vector<engine::Ref<engine::Image>>& images, int index, float amount) {
    if (index >= 0 && index < static_cast<int>(images.size())) images[index]->SetFillAmount(amount);
}

}  // namespace

void LevelProgressUI::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    // Reads gameData to choose the bar, so the lookup above has to come first.
    ActivateTab();
}

bool LevelProgressUI::EasyBarInUse() const {
    return gameData->isEasyLevel2Stages();
}

const std::vector<engine::Ref<engine::Image>>& LevelProgressUI::StripesInUse() const {
    return EasyBarInUse() ? progressEasyStripes : progressStripes;
}

const std::vector<engine::Ref<engine::Image>>& LevelProgressUI::PointsInUse() const {
    return EasyBarInUse() ? progressEasyPoints : progressPoints;
}

void LevelProgressUI::ActivateTab() {
    const bool easy = EasyBarInUse();
    levelProgressEasyTab->SetActive(easy);
    levelProgressTab->SetActive(!easy);
}

void LevelProgressUI::DeactivateTab() {
    levelProgressEasyTab->SetActive(false);
    levelProgressTab->SetActive(false);
}

void LevelProgressUI::ResetProgress() {
    Fill(progressStripes, 0.0f);
    Fill(progressPoints, 0.0f);
    Fill(progressEasyStripes, 0.0f);
    Fill(progressEasyPoints, 0.0f);
    // Has to go back along with the fills, or the next level would start filling partway along the
    // bar.
    currentStage = 0;
    UpdateLevel();
}

void LevelProgressUI::UpdateLevel() {
    const std::string level = std::to_string(gameData->Level());
    const std::string next = std::to_string(gameData->Level() + 1);
    currentLevelText->text = level;
    nextLevelText->text = next;
    currentEasyLevelText->text = level;
    nextEasyLevelText->text = next;
}

void LevelProgressUI::UpdateProgress() {
    const auto& stripes = StripesInUse();
    // After the last NextStage the index equals the stripe count, and an update arriving then is
    // dropped: with 2 stripes, stages 0 and 1 draw and 2 does not.
    if (currentStage < static_cast<int>(stripes.size())) {
        stripes[currentStage]->SetFillAmount(gameData->CurrentLevel()->ZoneProgress());
    }
}

void LevelProgressUI::NextStage() {
    // Both fills belong to the stage just finished, so the increment comes last. The stripe is set
    // to full outright because the last zone progress drawn may have been lower.
    FillAt(PointsInUse(), currentStage, 1.0f);
    FillAt(StripesInUse(), currentStage, 1.0f);
    ++currentStage;
}

// Leaves currentStage alone; ResetProgress is what brings it back to 0.
void LevelProgressUI::LevelPassed() {
    Fill(progressStripes, 1.0f);
    Fill(progressPoints, 1.0f);
    Fill(progressEasyStripes, 1.0f);
    Fill(progressEasyPoints, 1.0f);
}

}  // namespace game
