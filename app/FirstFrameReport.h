#pragma once

#include <ostream>

#include "engine/platform/sdl/SdlHost.h"

namespace app {

// For start-up measurements (--report-first-frame): once the main screen's PLAY button is first
// on screen, writes one line to `out` with the time since `processStart` and the monotonic clock's
// reading then, so an outside timer can count from its own launch of the program. Reads the scene
// only; the game never sees it.
engine::SdlHost::FrameShown FirstFrameReport(engine::SdlHost::Clock::time_point processStart,
                                             std::ostream& out);

}  // namespace app
