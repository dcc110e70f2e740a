#pragma once

#include <memory>
#include <string>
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
    for (const game::AudioManager::ClipListField& field : game::AudioManager::ClipListFields()) {
        const std::string name = field.name;
        audio.*field.clips = {NamedClip(name + "/0"), NamedClip(name + "/1")};
    }
    for (const game::AudioManager::ClipField& field : game::AudioManager::ClipFields())
        audio.*field.clip = NamedClip(field.name);
}

}  // namespace testing_support
