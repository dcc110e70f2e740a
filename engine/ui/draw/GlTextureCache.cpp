#include "engine/ui/draw/GlTextureCache.h"

#include "engine/render/gl/GpuTexture.h"

namespace engine {

GlTextureCache::GlTextureCache() = default;
GlTextureCache::~GlTextureCache() = default;

unsigned int GlTextureCache::NameFor(const std::shared_ptr<const Texture>& texture) {
    auto found = uploads_.find(texture.get());
    if (found != uploads_.end()) {
        // The same address may belong to a newer texture once the old one is gone.
        if (found->second.texture.lock() == texture) return found->second.gpu->name();
        uploads_.erase(found);
    }

    // Uploading binds the new texture; ImGui's state is left as it was.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    auto gpu = std::make_unique<gl::GpuTexture>(*texture);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    unsigned int name = gpu->name();
    uploads_[texture.get()] = Upload{texture, std::move(gpu)};
    return name;
}

void GlTextureCache::ReleaseUnused() {
    std::erase_if(uploads_, [](const auto& entry) { return entry.second.texture.expired(); });
}

}  // namespace engine
