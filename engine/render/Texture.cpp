/*
 * Stores colours as four bytes a pixel, row after row, converting between 0 to 1 floats and 0 to
 * 255 bytes on each access.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 x 4 + 1) x 4 = 36.
    std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    for (int channel = 0; channel < 4; ++channel) {
        // Clamping comes before rounding, so 1.5 stores 255 instead of wrapping; 0.5 stores 128.
        pixels_[at + channel] =
            static_cast<std::uint8_t>(std::lround(Clamp01(color[channel]) * 255.0f));
    }
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return colors::Clear;
    std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Color(pixels_[at] / 255.0f, pixels_[at + 1] / 255.0f, pixels_[at + 2] / 255.0f,
                 pixels_[at + 3] / 255.0f);
}

}  // namespace engine
