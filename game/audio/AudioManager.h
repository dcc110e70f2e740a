#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioClip;
}

namespace game {

class GameCore;
class GameData;

// Plays the game's sound effects as one-shots at the listener, so every effect sounds the same
// wherever it happens; nothing plays while the player's sound setting is off.
class AudioManager : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Seconds between two footsteps.
    float footstepPause = 0.4f;
    // Seconds the fanfare waits for the level-passed flash to fade, so the two do not land as
    // one.
    float levelPassedDelay = 0.4f;
    // Seconds of game time at least between two swing wooshes.
    float wooshDelay = 0.4f;
    // Metres per second of the bat's tip above which a drag is heard as a swing.
    float wooshTipSpeed = 10.0f;
    // Volumes (0-1) of the footsteps and the swing wooshes.
    float footstepVolume = 1.0f;
    float wooshVolume = 1.0f;
    std::vector<Clip> bitHits;
    std::vector<Clip> maleHurts;
    std::vector<Clip> wooshs;
    std::vector<Clip> targetAttack;
    std::vector<Clip> targetHit;
    Clip footstep1;
    Clip footstep2;
    Clip tap;
    Clip bridgeFall;
    Clip perfect;
    Clip stageRaise;
    Clip levelPassed1;
    Clip levelPassed2;
    Clip backHit;
    Clip bombExplosion;
    Clip unlockingCharacter;
    Clip skinUnlocked;
    Clip powerUp;
    Clip powerUpOver;
    Clip coinCollect;

    // The clip fields above, by name: whatever must reach every clip (the scene's checks, test
    // fixtures) reads these lists, so a new clip field is listed here beside its declaration.
    struct ClipField {
        const char* name;
        Clip AudioManager::*clip;
    };
    struct ClipListField {
        const char* name;
        std::vector<Clip> AudioManager::*clips;
    };
    static std::span<const ClipField> ClipFields();
    static std::span<const ClipListField> ClipListFields();
    // Every clip now in the fields, the lists' members one by one.
    std::vector<Clip> AllClips() const;

    void Awake() override;

    void PlayTap();
    void PlayBitHit();
    void PlayMaleHurt();
    void PlayTargetAttack();
    void PlayTargetHit();
    void PlayBombExplosion();
    void PlayPerfect();
    void PlayStageRaise();
    void PlayBridgeFall();
    void PlayCoinCollect();
    void PlayPowerUp();
    void PlayPowerUpOver();
    void PlayUnlockingCharacter();
    void PlaySkinUnlocked();
    void PlayLevelPassed();
    void PlayBackHit();

    void PlayLevelPassedDelayed();
    void StartPlayFootstep();
    void StopPlayFootstep();
    void StartPlayWoosh();
    void StopPlayWoosh();

    const engine::RoutineHandle& footstepRoutine() const { return footstepRoutine_; }
    const engine::RoutineHandle& wooshRoutine() const { return wooshRoutine_; }

private:
    bool SoundOn() const;
    void Play(const Clip& clip, float volume);
    void PlayRandom(const std::vector<Clip>& clips, float volume);
    engine::Routine LevelPassedFanfare();
    engine::Routine Footsteps();
    engine::Routine Wooshes();

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Transform> audioListinerTransfrom;
    engine::RoutineHandle footstepRoutine_;
    engine::RoutineHandle wooshRoutine_;
};

}  // namespace game
