#include "engine/ui/draw/GlTextureCache.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

void Delete(unsigned int name) {
    const GLuint texture = name;
    glDeleteTextures(1, &texture);
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (const auto& [texture, upload] : uploads_)
        Delete(upload.name);
}

unsigned int GlTextureCache::NameFor(const std::shared_ptr<const Texture>& texture) {
    auto found = uploads_.find(texture.get());
    if (found != uploads_.end()) {
        // The same address may belong to a newer texture once the old one is gone.
        if (found->second.texture.lock() == texture) return found->second.name;
        Delete(found->second.name);
        uploads_.erase(found);
    }

    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows run bottom-up, which is the order OpenGL reads them in.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    // Icons are drawn far smaller than they are painted: mipmaps keep them smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));

    uploads_[texture.get()] = Upload{texture, name};
    return name;
}

void GlTextureCache::ReleaseUnused() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.texture.expired()) {
            Delete(it->second.name);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
