#pragma once

namespace engine {

// A rectangle of pixels in a drawable area, from its bottom-left corner as OpenGL counts them.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of the shape `aspect` (width / height) centred in a drawable area of
// `width` x `height`: the game keeps its shape in any window, with bars on the sides of a wide
// one and above and below a tall one. Never empty; a shape that is no number fills the area.
PixelRect Letterbox(int width, int height, float aspect);

}  // namespace engine
