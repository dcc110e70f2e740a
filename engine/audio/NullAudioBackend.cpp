#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

int NullAudioBackend::CountOf(std::string_view clipName) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const OneShot& play) {
        return play.clip->name() == clipName;
    }));
}

}  // namespace engine
