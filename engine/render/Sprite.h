#pragma once

#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

// A named region of a texture. Several sprites may share one texture (an atlas).
class Sprite {
public:
    // The whole texture.
    Sprite(std::string name, std::shared_ptr<const Texture> texture);
    // The region of `width` x `height` pixels whose bottom-left pixel is (x, y), clipped to the
    // texture.
    Sprite(std::string name, std::shared_ptr<const Texture> texture, int x, int y, int width,
           int height);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    // Texture coordinates of the region's bottom-left and top-right corners.
    Vector2 uvMin() const { return uvMin_; }
    Vector2 uvMax() const { return uvMax_; }

private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    Vector2 uvMin_{0.0f};
    Vector2 uvMax_{1.0f};
};

}  // namespace engine
