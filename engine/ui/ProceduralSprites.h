#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// The UI's stock shapes, painted in code when built, so the game ships no image files. Every
// shape is white with anti-aliased alpha edges on a 256-pixel square: an Image's colour tints
// it. The rounded rectangle is made for slicing: give its Image kRoundedRectBorder as
// sliceBorder and it keeps round corners at any size.
class ProceduralSprites {
public:
    static constexpr int kSize = 256;
    static constexpr float kCornerRadius = 64.0f;
    // The corner radius and its anti-aliased edge.
    static constexpr float kRoundedRectBorder = kCornerRadius + 2.0f;

    ProceduralSprites();

    const std::shared_ptr<const Sprite>& roundedRect() const { return sprites_[kRoundedRect]; }
    const std::shared_ptr<const Sprite>& circle() const { return sprites_[kCircle]; }
    const std::shared_ptr<const Sprite>& ring() const { return sprites_[kRing]; }
    const std::shared_ptr<const Sprite>& star() const { return sprites_[kStar]; }
    // A hand pointing up with its index finger: the "touch here" hint.
    const std::shared_ptr<const Sprite>& hand() const { return sprites_[kHand]; }
    const std::shared_ptr<const Sprite>& speakerOn() const { return sprites_[kSpeakerOn]; }
    const std::shared_ptr<const Sprite>& speakerOff() const { return sprites_[kSpeakerOff]; }

    const std::vector<std::shared_ptr<const Sprite>>& all() const { return sprites_; }
    // By name ("RoundedRect", "Circle", "Ring", "Star", "Hand", "SpeakerOn", "SpeakerOff");
    // null for any other.
    std::shared_ptr<const Sprite> Find(std::string_view name) const;

private:
    enum Index { kRoundedRect, kCircle, kRing, kStar, kHand, kSpeakerOn, kSpeakerOff };

    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace engine
