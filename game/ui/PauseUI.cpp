/*
 * Keeps the world paused from an interruption of the round until a count-in has run out. Leaving
 * the front or pressing Back in a round goes through Suspend, which saves and silences, and then
 * ShowPauseScreen. ResumeButton starts the count, Update runs it down and EndCountIn releases the
 * pause. Whether the game is paused or asking to quit is read from the tabs' active states.
 */
#include "game/ui/PauseUI.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "game/flow/GameInput.h"
#include "game/ui/GameUI.h"
#include "game/ui/SettingsUI.h"

namespace game {

void PauseUI::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameInput = FindObjectOfType<GameInput>();
    gameUI = FindObjectOfType<GameUI>();
}

void PauseUI::OnEnable() {
    engine::Ref<PauseUI> self = this;
    // Taken before listening starts, so the first event is compared with the actual state.
    wasInFront_ = world().appLife().inFront();
    listener_ = world().appLife().AddListener([self](engine::AppEvent event) {
        if (self) self->world().Guard(*self, "OnAppEvent", [&] { self->OnAppEvent(event); });
    });
}

void PauseUI::OnDisable() {
    world().appLife().RemoveListener(listener_);
    listener_ = 0;
}

bool PauseUI::IsPaused() const {
    return pausedTab && pausedTab->activeSelf();
}

bool PauseUI::IsAskingToQuit() const {
    return quitTab && quitTab->activeSelf();
}

bool PauseUI::RoundInPlay() const {
    return !gameUI->MenuShown();
}

void PauseUI::OnAppEvent(engine::AppEvent event) {
    const bool inFront = world().appLife().inFront();
    // Acts only on the change from front to hidden, so further events while hidden do not suspend
    // again. Saving and silencing happen on menus too, but the pause screen is for a round in
    // play.
    if (wasInFront_ && !inFront) {
        Suspend();
        if (RoundInPlay()) ShowPauseScreen();
    }
    wasInFront_ = inFront;
    if (event == engine::AppEvent::BackPressed && inFront) BackPressed();
    // The host ends the run after this: nothing the player changed may be lost.
    if (event == engine::AppEvent::Closing) SaveAll();
}

void PauseUI::BackPressed() {
    // Checked first, so Back closes the quit prompt before it can affect a pause or a round.
    if (IsAskingToQuit()) {
        QuitNoButton();
    } else if (IsPaused()) {
        // Back during the count-in stops it again; on the pause screen it resumes.
        if (IsCountingIn()) {
            ShowPauseScreen();
        } else {
            ResumeButton();
        }
    } else if (RoundInPlay()) {
        Suspend();
        ShowPauseScreen();
    } else {
        quitTab->SetActive(true);
    }
}

void PauseUI::Suspend() {
    SaveAll();
    world().Service<engine::AudioSystem>().StopAll();
    // A finger on the glass when the game left the front is never seen lifting.
    gameInput->controling = false;
    gameInput->StopPlayWoosh();
}

void PauseUI::SaveAll() {
    gameData->SaveUserData();
    world().platform().settings().Save();
}

void PauseUI::ShowPauseScreen() {
    world().HoldPaused(true);
    // Drops whatever was left of a count-in, so the next resume starts from the full
    // countInSeconds.
    countInLeft_ = 0.0f;
    pausedTab->SetActive(true);
    resumeButton->SetActive(true);
    countInText->gameObject().SetActive(false);
    gameUI->settingsUI->ActivateMainTab();
}

void PauseUI::ResumeButton() {
    // A second press during the count would otherwise start it over.
    if (!IsPaused() || IsCountingIn()) return;
    gameData->AudioManager()->PlayTap();
    gameUI->settingsUI->DeactivateTab();
    resumeButton->SetActive(false);
    countInText->gameObject().SetActive(true);
    countInLeft_ = countInSeconds;
    // A countInSeconds of 0 or less resumes at once, without waiting for an Update.
    if (countInLeft_ <= 0.0f) {
        EndCountIn();
        return;
    }
    // Rounded up, so a running count never reads 0: 2.1 shows 3 and 0.2 shows 1.
    countInText->text = std::to_string(static_cast<int>(std::ceil(countInLeft_)));
}

void PauseUI::Update() {
    if (!IsCountingIn()) return;
    // Out of sight the count waits too.
    if (!world().appLife().inFront()) return;
    // Unscaled time, because the count has to advance while the world is held paused.
    countInLeft_ -= time().unscaledDeltaTime();
    if (countInLeft_ <= 0.0f) {
        EndCountIn();
        return;
    }
    countInText->text = std::to_string(static_cast<int>(std::ceil(countInLeft_)));
}

void PauseUI::EndCountIn() {
    countInLeft_ = 0.0f;
    pausedTab->SetActive(false);
    world().HoldPaused(false);
}

void PauseUI::QuitYesButton() {
    // Comes before the request, so the save does not depend on a Closing event following it.
    SaveAll();
    world().appLife().RequestQuit();
}

void PauseUI::QuitNoButton() {
    quitTab->SetActive(false);
}

}  // namespace game
