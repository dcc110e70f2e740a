#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::gl {

// Writes RGBA8 pixels whose rows run from the bottom up (as Renderer::ReadPixels returns them)
// to a PNG file with the top row first. The file is replaced in one step, so a full disk leaves
// no half-written image and a pipe or link in its place is replaced, not written through.
// False, with the reason, when the pixels do not match the size or the file cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace engine::gl
