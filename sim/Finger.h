#pragma once

#include "engine/math/Types.h"

namespace engine {
class World;
}

namespace sim {

// Which way a drag should push the boy this frame.
enum class Drag { None, Left, Right };

// One finger on the screen, as a player's: it presses, slides and lifts, and the world only sees
// the pointer events. It knows the feel of the game's drag: a move needs the finger a set share
// of the screen's width away from a reference point that trails one and a half such shares
// behind it, so a finger held still keeps the boy going and a step back stops him. Events go to
// the world's input and are read in the next frame.
class Finger {
public:
    // `moveShare`: the share of the screen's width a drag needs before it moves the boy.
    Finger(engine::World& world, float moveShare);

    bool pressed() const { return pressed_; }
    // Screen pixels, origin bottom-left.
    engine::Vector2 position() const { return position_; }

    // A press and lift in the same frame, as a quick tap.
    void Tap(const engine::Vector2& screenPoint);
    void Press(const engine::Vector2& screenPoint);
    void MoveTo(const engine::Vector2& screenPoint);
    void Lift();
    // The point at `share` of the screen's width, at the height where drags happen (away from
    // every button).
    engine::Vector2 DragPoint(float share) const;

    // Places the finger so that the next frame's drag goes `drag` way. A lifted finger is first
    // put down at the middle of the screen; that frame moves nothing yet.
    void Steer(Drag drag);

private:
    float Share(float pixels) const;
    float Pixels(float share) const;
    // Follows the reference point as the game moves it.
    void TrackReference();

    engine::World& world_;
    float moveShare_;
    bool pressed_ = false;
    engine::Vector2 position_{0.0f};
    // Where the drag measures from, in screen pixels.
    float referenceX_ = 0.0f;
};

}  // namespace sim
