/*
 * Turns a pixel rectangle of a texture into clamped texture coordinates, refusing a null texture
 * by throwing.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// A null texture gets sizes of 1 here, so the other constructor can throw instead of this one
// reading through null.
Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture)
    : Sprite(std::move(name), texture, 0, 0, texture ? texture->width() : 1,
             texture ? texture->height() : 1) {}

Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture, int x, int y, int width,
               int height)
    : name_(std::move(name)), texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("sprite " + name_ + " has no texture");
    int w = texture_->width();
    int h = texture_->height();
    int x0 = std::clamp(x, 0, w);
    int y0 = std::clamp(y, 0, h);
    // Clamped from x0 up, so a region wholly outside becomes empty, not inverted.
    int x1 = std::clamp(x + std::max(width, 0), x0, w);
    int y1 = std::clamp(y + std::max(height, 0), y0, h);
    uvMin_ = Vector2(static_cast<float>(x0) / w, static_cast<float>(y0) / h);
    uvMax_ = Vector2(static_cast<float>(x1) / w, static_cast<float>(y1) / h);
}

}  // namespace engine
