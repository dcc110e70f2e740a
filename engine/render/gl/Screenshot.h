#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::gl {

// Writes RGBA8 pixels whose rows run from the bottom up (as Renderer::ReadPixels returns them)
// to a PNG file with the top row first. False when the pixels do not match the size or the
// file cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace engine::gl
