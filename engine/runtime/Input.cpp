/*
 * Queues pointer, key and command input as it arrives and turns it into one frame's state when
 * BeginFrame runs, so what the getters answer stays the same between two of its calls.
 */
#include "engine/runtime/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

void Input::PointerPressed(const Vector2& p) {
    pending_.push_back({EventKind::Press, p});
}
void Input::PointerMoved(const Vector2& p) {
    pending_.push_back({EventKind::Move, p});
}
void Input::PointerReleased(const Vector2& p) {
    pending_.push_back({EventKind::Release, p});
}

void Input::KeyPressed(Key key) {
    pendingKeys_.push_back(key);
}

void Input::PostCommand(std::string command) {
    pendingCommands_.push_back(std::move(command));
}

bool Input::KeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::BeginFrame() {
    keysDown_ = std::exchange(pendingKeys_, {});
    commands_ = std::exchange(pendingCommands_, {});
    down_ = false;
    up_ = false;
    // Flags add up over the queue: press, release, press leaves down_, up_ and pressed_ all true.
    // A press while already pressed only moves position_.
    for (const Event& event : pending_) {
        position_ = event.position;
        if (event.kind == EventKind::Press && !pressed_) {
            pressed_ = true;
            down_ = true;
        } else if (event.kind == EventKind::Release && pressed_) {
            pressed_ = false;
            up_ = true;
        }
    }
    pending_.clear();
    held_ = pressed_ || down_;
}

}  // namespace engine
