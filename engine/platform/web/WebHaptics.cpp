/*
 * Browser support is checked once, in Open, so Rumble calls navigator.vibrate without a check and
 * needs an object from there.
 */
#include "engine/platform/web/WebHaptics.h"

#include <emscripten.h>

namespace engine {

std::unique_ptr<WebHaptics> WebHaptics::Open() {
    bool canVibrate = EM_ASM_INT({ return typeof navigator.vibrate == 'function' ? 1 : 0; });
    return canVibrate ? std::make_unique<WebHaptics>() : nullptr;
}

void WebHaptics::Rumble(int milliseconds, float) {
    EM_ASM({ navigator.vibrate($0); }, milliseconds);
}

}  // namespace engine
