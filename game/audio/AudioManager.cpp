/*
 * Each public call asks the player's sound setting, then hands one or more clips to the engine's
 * audio system at the listener's position, so the scene lookups in Awake must have run first.
 * Footsteps, swing wooshes and the delayed fanfare run as routines; the first two keep a handle,
 * so a new start replaces the old routine and a stop can end its endless loop. The tables at the
 * end pair clip fields with their names, and AllClips walks them to gather whatever the fields
 * hold.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/Vector.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"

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
    // The transform is cached but its position is read at each play, so a listener that moves is
    // followed.
    world().Service<engine::AudioSystem>().PlayClipAtPoint(clip, audioListinerTransfrom->position(),
                                                           volume);
}

void AudioManager::PlayRandom(const std::vector<Clip>& clips, float volume) {
    // An empty list has no valid index, so callers need at least one clip; at() throws on a bad
    // index rather than reading past the end.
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
    // Both clips start in the same call and sound together.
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

// The fanfare lets the last ship's crash ring out first.
engine::Routine AudioManager::LevelPassedFanfare() {
    co_await engine::Seconds(levelPassedDelay);
    PlayLevelPassed();
}

void AudioManager::PlayLevelPassedDelayed() {
    // The setting is asked here and again by PlayLevelPassed after the pause, so muting during the
    // wait silences the fanfare.
    if (SoundOn()) StartRoutine(LevelPassedFanfare());
}

// Left, right, left... until the walk ends; the sound setting is asked at every step.
engine::Routine AudioManager::Footsteps() {
    // The first step sounds at once: with a pause of 0.4, left at 0 s, right at 0.4 s, left at 0.8
    // s. Muted steps still alternate and keep time.
    for (bool left = true;; left = !left) {
        if (SoundOn()) Play(left ? footstep1 : footstep2, footstepVolume);
        co_await engine::Seconds(footstepPause);
    }
}

void AudioManager::StartPlayFootstep() {
    if (!SoundOn()) return;
    // Without this a second start would lay two walks over each other.
    StopRoutine(footstepRoutine_);
    footstepRoutine_ = StartRoutine(Footsteps());
}

void AudioManager::StopPlayFootstep() {
    StopRoutine(footstepRoutine_);
}

// Watches the bat's tip while the finger drags: a fast swing is heard, at most once per
// wooshDelay of game time. The speed is measured from frame to frame, so a new boy (a new
// level, a resurrection) starts a fresh measurement instead of a jump.
engine::Routine AudioManager::Wooshes() {
    engine::Ref<engine::Transform> tip;
    engine::Vector3 last{0.0f};
    // Starts full, so the first fast swing need not wait out the delay.
    float sinceWoosh = wooshDelay;
    for (;;) {
        const engine::Ref<game::Boy> boy = gameData->Boy();
        const engine::Ref<engine::Transform> now = boy ? boy->bitTip : nullptr;
        const float dt = time().deltaTime();
        sinceWoosh += dt;
        // The tip must be the one seen last frame, so a routine's first frame only records a
        // position. Comparing distance with speed times dt avoids a division: at 10 m/s and a 0.02
        // s frame, the tip must move more than 0.2 m.
        if (now && now == tip && dt > 0.0f && sinceWoosh >= wooshDelay && SoundOn() &&
            engine::Distance(now->position(), last) > wooshTipSpeed * dt) {
            PlayRandom(wooshs, wooshVolume);
            sinceWoosh = 0.0f;
        }
        // Updated on every frame, heard or not, so the distance spans one frame. Without a boy the
        // tip becomes null, which keeps the stale position from being compared when one returns.
        tip = now;
        if (now) last = now->position();
        co_await engine::NextFrame();
    }
}

void AudioManager::StartPlayWoosh() {
    if (!SoundOn()) return;
    // The new routine has fresh locals, so neither the delay nor the last position carries over
    // from an earlier drag.
    StopRoutine(wooshRoutine_);
    wooshRoutine_ = StartRoutine(Wooshes());
}

void AudioManager::StopPlayWoosh() {
    StopRoutine(wooshRoutine_);
}

namespace {

// Pointers to members, not to clips: one table serves any instance.
constexpr AudioManager::ClipField kClipFields[] = {
    {"footstep1", &AudioManager::footstep1},
    {"footstep2", &AudioManager::footstep2},
    {"tap", &AudioManager::tap},
    {"bridgeFall", &AudioManager::bridgeFall},
    {"perfect", &AudioManager::perfect},
    {"stageRaise", &AudioManager::stageRaise},
    {"levelPassed1", &AudioManager::levelPassed1},
    {"levelPassed2", &AudioManager::levelPassed2},
    {"backHit", &AudioManager::backHit},
    {"bombExplosion", &AudioManager::bombExplosion},
    {"unlockingCharacter", &AudioManager::unlockingCharacter},
    {"skinUnlocked", &AudioManager::skinUnlocked},
    {"powerUp", &AudioManager::powerUp},
    {"powerUpOver", &AudioManager::powerUpOver},
    {"coinCollect", &AudioManager::coinCollect},
};

constexpr AudioManager::ClipListField kClipListFields[] = {
    {"bitHits", &AudioManager::bitHits},     {"maleHurts", &AudioManager::maleHurts},
    {"wooshs", &AudioManager::wooshs},       {"targetAttack", &AudioManager::targetAttack},
    {"targetHit", &AudioManager::targetHit},
};

}  // namespace

std::span<const AudioManager::ClipField> AudioManager::ClipFields() {
    // The table has static storage, so the span stays valid after the return.
    return kClipFields;
}

std::span<const AudioManager::ClipListField> AudioManager::ClipListFields() {
    return kClipListFields;
}

// Single clips come first, then the lists, in table order. Unset fields are kept as null and
// repeats are not merged: 15 single fields and two bitHits, with the other lists empty, give 17
// entries.
std::vector<AudioManager::Clip> AudioManager::AllClips() const {
    std::vector<Clip> clips;
    for (const ClipField& field : ClipFields())
        clips.push_back(this->*field.clip);
    for (const ClipListField& field : ClipListFields()) {
        const std::vector<Clip>& list = this->*field.clips;
        clips.insert(clips.end(), list.begin(), list.end());
    }
    return clips;
}

}  // namespace game
