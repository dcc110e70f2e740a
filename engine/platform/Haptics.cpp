#include "engine/platform/Haptics.h"

#include <string>

#include "engine/runtime/Log.h"

namespace engine {

void Haptics::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    ++requests_;
    log_.Info("vibrate " + std::to_string(milliseconds) + " ms");
}

}  // namespace engine
