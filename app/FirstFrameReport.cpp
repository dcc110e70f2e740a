/*
 * Builds a callback that looks at the frames shown and, the first time the PLAY label is drawn,
 * writes one timing line and then stays quiet.
 */
#include "app/FirstFrameReport.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

// The button's label is drawn: live, enabled and not see-through.
bool PlayDrawn(engine::World& world) {
    // The button may be absent or inactive in the hierarchy; both count as not drawn.
    engine::Ref<engine::GameObject> button = world.scene().Find("Play Button");
    if (!button || !button->activeInHierarchy()) return false;
    for (const engine::Ref<engine::Text>& label : button->GetComponentsInChildren<engine::Text>()) {
        if (label->enabled && label->text == "PLAY" && label->DrawColor().a > 0.0f) return true;
    }
    return false;
}

}  // namespace

engine::SdlHost::FrameShown FirstFrameReport(engine::SdlHost::Clock::time_point processStart,
                                             std::ostream& out) {
    // On the heap and shared, so copies of the callback report only once between them. `out` is
    // held by reference and must outlive the callback.
    auto reported = std::make_shared<bool>(false);
    return [reported, processStart, &out](engine::World& world,
                                          engine::SdlHost::Clock::time_point shownAt) {
        if (*reported || !PlayDrawn(world)) return;
        *reported = true;
        const double sinceStart =
            std::chrono::duration<double, std::milli>(shownAt - processStart).count();
        const double clock = std::chrono::duration<double>(shownAt.time_since_epoch()).count();
        char line[160];
        std::snprintf(line, sizeof(line),
                      "first frame shown: %.1f ms after start, at %.6f s on the monotonic clock",
                      sinceStart, clock);
        // endl flushes, so a waiting reader can get the line at once.
        out << line << std::endl;
    };
}

}  // namespace app
