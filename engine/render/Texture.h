#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// An RGBA8 image made in code. Rows run from the bottom up, so pixel (0, 0) is at texture
// coordinate (0, 0), the way OpenGL uploads it.
class Texture {
public:
    // Transparent black; sizes below 1 become 1.
    Texture(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Out-of-range coordinates are ignored (or read as transparent black).
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
