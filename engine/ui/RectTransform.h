#pragma once

#include <array>
#include <functional>

#include <glm/mat3x3.hpp>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, beside its Transform (which keeps the parenting, the scale and
// the z rotation used for drawing). All values are in canvas reference units.
//
// Two views of one position, always consistent:
// - the Transform's local position is the element's pivot relative to its parent's pivot, so
//   game code that moves an element with SetLocalPosition moves it as it expects;
// - anchoredPosition is the same pivot relative to the anchor reference point: the point
//   between the anchors (placed in the parent's rectangle), blended by this element's pivot.
// The local position is the stored one; anchoredPosition is derived from it. When a rectangle
// changes shape (anchors, pivot, size, or the canvas after a screen resize), the elements
// under it keep their anchoredPositions, so they follow their anchors.
class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    // The point the element is placed and scaled about, as a fraction of its rectangle.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot);
    // The size beyond what the anchors span: the whole size when both anchors coincide.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& sizeDelta);
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(const Vector2& size);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);

    // The rectangle in the element's own space, relative to its pivot. A canvas's rectangle is
    // the canvas itself.
    Rect rect() const;
    // The canvas this element is drawn on: the nearest one above it, or its own; null outside.
    Ref<Canvas> canvas() const;
    // From the element's own space to its canvas's space (the canvas object's local space),
    // as a 2D affine transform; it includes every Transform scale and z rotation on the way.
    glm::mat3 LocalToCanvas() const;
    // The rectangle's corners on the canvas: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> CanvasCorners() const;
    // Whether a canvas point lies on the rectangle as drawn. An element scaled to nothing
    // contains no point.
    bool ContainsCanvasPoint(const Vector2& point) const;

private:
    friend class Canvas;

    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Runs `change`, then puts this element and every element under it back at the
    // anchoredPositions they had before.
    void Reshape(const std::function<void()>& change);
    void Place(const Vector2& anchoredPosition);

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.0f};
};

}  // namespace engine
