/*
 * Maps each texture's address to its GL upload, holding only a weak reference so the cache doesn't
 * keep textures alive. NameFor uploads on first use, and ReleaseUnused drops entries whose texture
 * has expired.
 */
#include "engine/ui/draw/GlTextureCache.h"

#include "engine/render/gl/GlApi.h"
#include "engine/ui/draw/UiTextureUpload.h"

namespace engine {

GlTextureCache::GlTextureCache() = default;

GlTextureCache::~GlTextureCache() {
    for (const auto& [texture, upload] : uploads_)
        glDeleteTextures(1, &upload.name);
}

unsigned int GlTextureCache::NameFor(const std::shared_ptr<const Texture>& texture) {
    auto found = uploads_.find(texture.get());
    if (found != uploads_.end()) {
        // The same address may belong to a newer texture once the old one is gone.
        if (found->second.texture.lock() == texture) return found->second.name;
        // The stale GL texture is deleted before its entry goes, since the entry holds its name.
        glDeleteTextures(1, &found->second.name);
        uploads_.erase(found);
    }
    unsigned int name =
        UploadUiTexture(texture->pixels().data(), texture->width(), texture->height());
    // Entries match by identity alone, so pixels changed after this upload are not sent again.
    uploads_[texture.get()] = Upload{texture, name};
    return name;
}

void GlTextureCache::ReleaseUnused() {
    std::erase_if(uploads_, [](const auto& entry) {
        if (!entry.second.texture.expired()) return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

}  // namespace engine
