#include "engine/render/gl/Screenshot.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/platform/SafeFile.h"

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
              const std::vector<std::uint8_t>& rgba, std::string& error) {
    std::size_t row = static_cast<std::size_t>(std::max(width, 0)) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<std::size_t>(height)) {
        error = "the pixels do not match a " + std::to_string(width) + " x " +
                std::to_string(height) + " image";
        return false;
    }
    std::vector<std::uint8_t> topDown(rgba.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
    }
    // Encoded in memory first, so the write itself can say why it failed.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, topDown.data(),
                               static_cast<int>(row)) == 0) {
        error = "the image could not be encoded";
        return false;
    }
    // Screenshots are for sharing: readable by all, as a picture saved by any program is.
    return WriteFileAtomically(path, png, error, 0644);
}

}  // namespace engine::gl
