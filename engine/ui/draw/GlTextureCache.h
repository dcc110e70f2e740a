#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// Textures on the GPU for UI drawing: uploaded as UploadUiTexture does (one level: UI sprites are
// drawn near their own size) the first time they are drawn, and deleted once nothing holds the
// texture any more.
// Every call, destruction included, needs the GL context current.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture name for `texture`, uploading it when it is new.
    unsigned int NameFor(const std::shared_ptr<const Texture>& texture);
    // Deletes the GL textures of textures that no longer exist.
    void ReleaseUnused();

private:
    struct Upload {
        std::weak_ptr<const Texture> texture;
        unsigned int name;
    };
    std::unordered_map<const Texture*, Upload> uploads_;
};

}  // namespace engine
