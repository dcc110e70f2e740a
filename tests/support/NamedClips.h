/*
 * Fills an audio manager's clip fields with short clips built in memory rather than loaded. Tables
 * pair a field's address with its name, and loops write new clips through those addresses, so a
 * field without a row is left as it was.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/AudioManager.h"

namespace testing_support {

// Every call allocates a new clip, so two made with the same name are still different pointers.
inline game::AudioManager::Clip NamedClip(const std::string& name) {
    // 64 samples at a constant 0.25, so the buffer is neither empty nor all zeros.
    return std::make_shared<const engine::AudioClip>(name, std::vector<float>(64, 0.25f));
}

// Gives a sound player a clip for every slot, named after its field, so a test can tell which
// one played; the lists hold two, "<field>/0" and "<field>/1".
inline void GiveNamedClips(game::AudioManager& audio) {
    using Clip = game::AudioManager::Clip;
    // Assignment replaces the whole list, so a second call still leaves two clips, not four.
    for (auto [field, name] : std::vector<std::pair<std::vector<Clip>*, std::string>>{
             {&audio.bitHits, "bitHits"},
             {&audio.maleHurts, "maleHurts"},
             {&audio.wooshs, "wooshs"},
             {&audio.targetAttack, "targetAttack"},
             {&audio.targetHit, "targetHit"}}) {
        *field = {NamedClip(name + "/0"), NamedClip(name + "/1")};
    }
    // The binding copies each pair, but the copied pointer still targets the member of `audio`.
    for (auto [field, name] : std::vector<std::pair<Clip*, std::string>>{
             {&audio.footstep1, "footstep1"},
             {&audio.footstep2, "footstep2"},
             {&audio.tap, "tap"},
             {&audio.bridgeFall, "bridgeFall"},
             {&audio.perfect, "perfect"},
             {&audio.stageRaise, "stageRaise"},
             {&audio.levelPassed1, "levelPassed1"},
             {&audio.levelPassed2, "levelPassed2"},
             {&audio.backHit, "backHit"},
             {&audio.bombExplosion, "bombExplosion"},
             {&audio.unlockingCharacter, "unlockingCharacter"},
             {&audio.skinUnlocked, "skinUnlocked"},
             {&audio.powerUp, "powerUp"},
             {&audio.powerUpOver, "powerUpOver"},
             {&audio.coinCollect, "coinCollect"}}) {
        *field = NamedClip(name);
    }
}

}  // namespace testing_support
