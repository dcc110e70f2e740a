#pragma once

#include <cstdlib>

#include "engine/runtime/World.h"

namespace fuzz {

// A broken rule stops the run as a crash would, so libFuzzer keeps the input.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

// A world whose data folder lives in memory and whose log stays off the screen.
inline engine::WorldOptions QuietWorld() {
    engine::WorldOptions options;
    options.echoLog = false;
    return options;
}

}  // namespace fuzz
