#pragma once

#include "engine/render/gl/GlApi.h"

#include "engine/render/Texture.h"

namespace engine::gl {

// The GPU copy of a texture, mipmapped and clamped at its edges.
class GpuTexture {
public:
    explicit GpuTexture(const Texture& texture);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    void Bind(GLuint unit) const;
    GLuint name() const { return texture_; }

private:
    GLuint texture_ = 0;
};

}  // namespace engine::gl
