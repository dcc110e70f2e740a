#pragma once

#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/runtime/AppLife.h"
#include "engine/runtime/Input.h"

namespace engine {

// One thing the world was told between two frames, as a replay keeps it. Pointer positions are
// in canvas reference units (pixels over the UI's scale factor, origin bottom-left), so a
// replay does not depend on the screen it was made on.
struct InputEvent {
    enum class Kind { Press, Move, Release, Key, App, Command, Resize };
    explicit InputEvent(Kind of = Kind::Move) : kind(of) {}

    Kind kind;
    // Pointer: the canvas point; Resize: the screen's width and height in pixels.
    Vector2 point{0.0f};
    Key key = Key::Backquote;
    AppEvent app = AppEvent::FocusGained;
    std::string command;

    bool operator==(const InputEvent&) const = default;
};

// Everything World::Step received for one frame: its real frame time and what came before it.
struct FrameInput {
    float seconds = 0.0f;
    std::vector<InputEvent> events;

    bool operator==(const FrameInput&) const = default;
};

}  // namespace engine
