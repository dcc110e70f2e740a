#pragma once

#include <algorithm>

#include "engine/math/Types.h"
#include "engine/platform/Letterbox.h"

namespace engine {

// A host's window as its events and its frame see it: SDL reports events in the window's points,
// GL draws in its drawable's pixels (more of them on a high-DPI screen or a phone), and the game
// has a rectangle of those pixels (all of them, or letterboxed).
struct WindowView {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
    PixelRect game;

    // A point of the window, in points from its top-left, on the game's screen: in pixels from
    // the bottom-left of the game's rectangle, as the game reads the pointer.
    Vector2 ScreenPoint(float windowX, float windowY) const {
        float scaleX = static_cast<float>(drawableWidth) / std::max(windowWidth, 1);
        float scaleY = static_cast<float>(drawableHeight) / std::max(windowHeight, 1);
        return Vector2(
            windowX * scaleX - static_cast<float>(game.x),
            (static_cast<float>(windowHeight) - windowY) * scaleY - static_cast<float>(game.y));
    }
};

}  // namespace engine
