#pragma once

#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// The keys the game reacts to, named by their place on the keyboard rather than by the
// character they type, so a tool key sits in the same spot on every layout.
enum class Key { Backquote };

// The primary pointer (left mouse button or first finger) and the keys as the game sees them in
// one frame. Positions are in pixels with the origin at the bottom-left of the screen.
class Input {
public:
    // Host side: events in the order they arrived since the last frame.
    void PointerPressed(const Vector2& screenPosition);
    void PointerMoved(const Vector2& screenPosition);
    void PointerReleased(const Vector2& screenPosition);
    void KeyPressed(Key key);
    // A tool's command (the debug console's), delivered to the game in the next frame so that
    // it reaches the world, and a replay, through the same door as a tap.
    void PostCommand(std::string command);

    // Game side, for the current frame. A press and release inside one frame reads as both down
    // and up, as a quick tap does on a phone; held is true in the frame of the press.
    bool PointerDown() const { return down_; }
    bool PointerHeld() const { return held_; }
    bool PointerUp() const { return up_; }
    Vector3 pointerPosition() const { return Vector3(position_, 0.0f); }
    // The key went down in this frame.
    bool KeyDown(Key key) const;
    // The commands posted before this frame, in order.
    const std::vector<std::string>& commands() const { return commands_; }

private:
    friend class World;
    void BeginFrame();

    enum class EventKind { Press, Move, Release };
    struct Event {
        EventKind kind;
        Vector2 position;
    };
    std::vector<Event> pending_;
    std::vector<Key> pendingKeys_;
    std::vector<Key> keysDown_;
    std::vector<std::string> pendingCommands_;
    std::vector<std::string> commands_;
    bool pressed_ = false;  // the pointer's state after the last event
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    Vector2 position_{0.0f};
};

}  // namespace engine
