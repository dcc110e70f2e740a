#include "sim/Finger.h"

#include <cmath>

#include "engine/runtime/World.h"

namespace sim {

namespace {
// How far behind the finger the reference point trails after a move, in move shares.
constexpr float kTrailingShares = 1.5f;
// Margins on the game's threshold, so rounding never decides whether a drag moves.
constexpr float kSureMove = 1.25f;
constexpr float kSureStill = 0.75f;
// The finger stays this far from the screen's sides, which keeps the reference point on the
// screen too.
constexpr float kEdgeShare = 0.2f;
// Drags happen at the middle of the screen, away from every button.
constexpr float kDragHeightShare = 0.45f;
}  // namespace

Finger::Finger(engine::World& world, float moveShare) : world_(world), moveShare_(moveShare) {}

float Finger::Share(float pixels) const {
    return pixels / static_cast<float>(world_.screen().width());
}

float Finger::Pixels(float share) const {
    return share * static_cast<float>(world_.screen().width());
}

engine::Vector2 Finger::DragPoint(float share) const {
    return {Pixels(share), kDragHeightShare * static_cast<float>(world_.screen().height())};
}

void Finger::Tap(const engine::Vector2& screenPoint) {
    world_.input().PointerPressed(screenPoint);
    world_.input().PointerReleased(screenPoint);
    position_ = screenPoint;
    pressed_ = false;
}

void Finger::Press(const engine::Vector2& screenPoint) {
    world_.input().PointerPressed(screenPoint);
    position_ = screenPoint;
    pressed_ = true;
    referenceX_ = screenPoint.x;
}

void Finger::MoveTo(const engine::Vector2& screenPoint) {
    world_.input().PointerMoved(screenPoint);
    position_ = screenPoint;
    if (pressed_) TrackReference();
}

void Finger::Lift() {
    world_.input().PointerReleased(position_);
    pressed_ = false;
}

void Finger::TrackReference() {
    const float gap = Share(position_.x - referenceX_);
    if (std::abs(gap) < moveShare_) return;
    const float trail = gap > 0.0f ? -kTrailingShares : kTrailingShares;
    referenceX_ = position_.x + Pixels(trail * moveShare_);
}

void Finger::Steer(Drag drag) {
    if (!pressed_) {
        if (drag == Drag::None) return;
        Press(DragPoint(0.5f));
        return;
    }
    const float gap = Share(position_.x - referenceX_);
    float target = 0.0f;
    switch (drag) {
        case Drag::None:
            if (std::abs(gap) < kSureStill * moveShare_) return;
            target = 0.0f;
            break;
        case Drag::Right:
            if (gap >= kSureMove * moveShare_) return;
            target = kSureMove * moveShare_;
            break;
        case Drag::Left:
            if (gap <= -kSureMove * moveShare_) return;
            target = -kSureMove * moveShare_;
            break;
    }
    const float x = Share(referenceX_) + target;
    if (x < kEdgeShare || x > 1.0f - kEdgeShare) {
        // Out of room: lift, and start over from the middle.
        Lift();
        return;
    }
    MoveTo({Pixels(x), position_.y});
}

}  // namespace sim
