#pragma once

#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // the sprite's borders kept at their size, the middle stretched
    Filled,  // only a fillAmount part of the sprite, see FillMethod
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal fills start at the Left or Right edge, vertical fills at the
// Bottom or Top edge, radial fills sweep from the middle of any edge. Start is each method's
// natural start: left, bottom, and top (12 o'clock) for radial; an edge a method cannot use
// also reads as Start.
enum class FillOrigin { Start, Left, Right, Bottom, Top };

// One corner of a drawn triangle: a point in the rectangle's local space and where it falls
// on the sprite (0 to 1 across the sprite region, v up).
struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

// A picture on the canvas: a sprite (or a plain rectangle) tinted with the graphic's colour.
class Image final : public Graphic {
public:
    // Null draws a plain rectangle in the colour.
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    // Radial fills only.
    bool fillClockwise = true;
    // Simple and filled images keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    // Sliced images: how many sprite pixels at each edge stay unstretched (rounded corners),
    // and how many sprite pixels make one reference unit there (2 halves the corners).
    float sliceBorder = 0.0f;
    float pixelsPerUnitMultiplier = 1.0f;

    // The filled fraction, 0 to 1, for ImageType::Filled.
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not-a-number reads as 0.
    void SetFillAmount(float amount);

    // The triangles to draw over `area` (the RectTransform's rect), three vertices each.
    std::vector<UiVertex> BuildMesh(const Rect& area) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
