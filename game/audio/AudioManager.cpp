#include "game/audio/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"

namespace game {

void AudioManager::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    audioListinerTransfrom = FindObjectOfType<engine::AudioListener>()->transform();
}

bool AudioManager::SoundOn() const {
    return gameData->Sound();
}

// At the listener, so an effect sounds the same wherever it happens.
void AudioManager::Play(const Clip& clip, float volume) {
    world().Service<engine::AudioSystem>().PlayClipAtPoint(clip, audioListinerTransfrom->position(),
                                                           volume);
}

void AudioManager::PlayRandom(const std::vector<Clip>& clips, float volume) {
    Play(clips.at(random().Index(static_cast<int>(clips.size()))), volume);
}

void AudioManager::PlayTap() {
    if (SoundOn()) Play(tap, 1.0f);
}

void AudioManager::PlayBitHit() {
    if (SoundOn()) PlayRandom(bitHits, 1.3f);
}

void AudioManager::PlayMaleHurt() {
    if (SoundOn()) PlayRandom(maleHurts, 0.6f);
}

void AudioManager::PlayTargetAttack() {
    if (SoundOn()) PlayRandom(targetAttack, 0.5f);
}

void AudioManager::PlayTargetHit() {
    if (SoundOn()) PlayRandom(targetHit, 0.3f);
}

void AudioManager::PlayBombExplosion() {
    if (SoundOn()) Play(bombExplosion, 0.5f);
}

void AudioManager::PlayPerfect() {
    if (SoundOn()) Play(perfect, 0.8f);
}

void AudioManager::PlayStageRaise() {
    if (SoundOn()) Play(stageRaise, 0.7f);
}

void AudioManager::PlayBridgeFall() {
    if (SoundOn()) Play(bridgeFall, 0.8f);
}

void AudioManager::PlayCoinCollect() {
    if (SoundOn()) Play(coinCollect, 0.85f);
}

void AudioManager::PlayPowerUp() {
    if (SoundOn()) Play(powerUp, 1.3f);
}

void AudioManager::PlayPowerUpOver() {
    if (SoundOn()) Play(powerUpOver, 1.3f);
}

void AudioManager::PlayUnlockingCharacter() {
    if (SoundOn()) Play(unlockingCharacter, 2.0f);
}

void AudioManager::PlaySkinUnlocked() {
    if (!SoundOn()) return;
    Play(skinUnlocked, 1.3f);
    Play(levelPassed1, 0.9f);
}

void AudioManager::PlayLevelPassed() {
    if (!SoundOn()) return;
    Play(levelPassed2, 1.3f);
    Play(levelPassed1, 1.2f);
}

void AudioManager::PlayBackHit() {
    if (SoundOn()) Play(backHit, 0.5f);
}

// The level-passed, footstep and woosh moments hold their place in time but have no sound yet.
engine::Routine AudioManager::WaitOnce() {
    co_await engine::Seconds(0);
}

void AudioManager::PlayLevelPassedDelayed() {
    if (SoundOn()) StartRoutine(WaitOnce());
}

void AudioManager::StartPlayFootstep() {
    if (!SoundOn()) return;
    StopRoutine(footstepRoutine_);
    footstepRoutine_ = StartRoutine(WaitOnce());
}

void AudioManager::StopPlayFootstep() {
    StopRoutine(footstepRoutine_);
}

void AudioManager::StartPlayWoosh() {
    if (!SoundOn()) return;
    StopRoutine(wooshRoutine_);
    wooshRoutine_ = StartRoutine(WaitOnce());
}

void AudioManager::StopPlayWoosh() {
    StopRoutine(wooshRoutine_);
}

}  // namespace game
