#include "engine/runtime/Input.h"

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

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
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
