#include "engine/render/gl/Screenshot.h"

#include <algorithm>
#include <cstddef>

// Kept static so it cannot clash with another copy of the library linked elsewhere.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::gl {

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    std::size_t row = static_cast<std::size_t>(width) * 4;
    if (rgba.size() != row * static_cast<std::size_t>(height)) return false;
    std::vector<std::uint8_t> topDown(rgba.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
    }
    return stbi_write_png(path.string().c_str(), width, height, 4, topDown.data(),
                          static_cast<int>(row)) != 0;
}

}  // namespace engine::gl
