/*
 * Uploads a texture with its whole mipmap chain, built on the CPU. The constructor sends the
 * current level, halves it with HalfSize and repeats until a 1 x 1 level has gone up. Each level
 * is computed from the one before, so only one needs keeping at a time.
 */
#include "engine/render/gl/GpuTexture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::gl {

namespace {

// The next smaller mipmap level: each pixel the mean of (up to) four. Made here rather than by
// glGenerateMipmap, which makes software renderers build blit shaders at a cost of a tenth of a
// second on the first texture.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& pixels, int width, int height,
                                   int& halfWidth, int& halfHeight) {
    // Rounds down but never below 1: 5 x 1 becomes 2 x 1.
    halfWidth = std::max(width / 2, 1);
    halfHeight = std::max(height / 2, 1);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * halfHeight * 4);
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters once a side is 1 pixel long: that row or column is
                        // then read twice, keeping the divisor at 4. With an odd width such as 5,
                        // the last column is not sampled.
                        int sx = std::min(x * 2 + dx, width - 1);
                        int sy = std::min(y * 2 + dy, height - 1);
                        sum += pixels[(static_cast<std::size_t>(sy) * width + sx) * 4 + channel];
                    }
                }
                // Adding 2 rounds to the nearest value; four 255s give 1022 / 4 = 255, so the byte
                // cannot overflow.
                half[(static_cast<std::size_t>(y) * halfWidth + x) * 4 + channel] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace

GpuTexture::GpuTexture(const Texture& texture) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int width = texture.width();
    int height = texture.height();
    // A local copy, since the loop overwrites it with each smaller level.
    std::vector<std::uint8_t> level = texture.pixels();
    GLint levels = 0;
    while (true) {
        glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        if (width == 1 && height == 1) break;
        int halfWidth = 0;
        int halfHeight = 0;
        level = HalfSize(level, width, height, halfWidth, halfHeight);
        width = halfWidth;
        height = halfHeight;
        ++levels;
    }
    // The index of the last level, not a count: 8 x 4 uploads levels 0 to 3.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GpuTexture::~GpuTexture() {
    glDeleteTextures(1, &texture_);
}

void GpuTexture::Bind(GLuint unit) const {
    // Leaves this unit active, so later texture calls act on it.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace engine::gl
