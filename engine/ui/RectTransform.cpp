/*
 * Converts between anchors, size and pivot on one side and the Transform's stored local position
 * on the other. Sizes are worked out on demand by walking up through the parents until a canvas
 * supplies its layout size or no parent rectangle is found. Changes to anchors, pivot or size go
 * through Reshape, which records anchored positions under the old shape and restores them under
 * the new one. Drawing and hit tests use the same local-to-canvas matrix.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The element and every element under it (through RectTransforms), parents first.
void CollectPlaced(RectTransform& element, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    // The anchored position is computed here, from the current shape, so collecting has to happen
    // before the change.
    out.emplace_back(&element, element.anchoredPosition());
    for (Transform* child : element.transform().children()) {
        if (Ref<RectTransform> rect = child->gameObject().GetComponent<RectTransform>()) {
            CollectPlaced(*rect, out);
        }
    }
}

}  // namespace

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    Reshape([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    Reshape([&] { anchorMax_ = anchor; });
}

// Both anchors change inside one Reshape, so the elements below are collected and placed once, not
// twice.
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(const Vector2& pivot) {
    Reshape([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    Reshape([&] { sizeDelta_ = sizeDelta; });
}

// Solves the size formula in rect() for sizeDelta. With a parent 800 wide and anchors 0 to 1, a
// width of 300 stores -500; if the parent later grows to 1000, the width becomes 500.
void RectTransform::SetSize(const Vector2& size) {
    SetSizeDelta(size - ParentRect().size * (anchorMax_ - anchorMin_));
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    Place(position);
}

Rect RectTransform::rect() const {
    Vector2 size;
    // An element that carries a Canvas takes its size from the canvas layout; its anchors and
    // sizeDelta play no part.
    if (Ref<Canvas> own = GetComponent<Canvas>()) {
        size = own->layoutSize_;
    } else {
        size = ParentRect().size * (anchorMax_ - anchorMin_) + sizeDelta_;
    }
    // The origin is the pivot, so a 200 by 100 rectangle with pivot (0.5, 0) starts at (-100, 0).
    return Rect{-pivot_ * size, size};
}

Ref<Canvas> RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

glm::mat3 RectTransform::LocalToCanvas() const {
    Matrix4x4 toCanvas = transform().localToWorldMatrix();
    // With no canvas above, the matrix stays local-to-world.
    if (Ref<Canvas> drawnOn = canvas()) {
        toCanvas = drawnOn->transform().worldToLocalMatrix() * toCanvas;
    }
    // Keep x and y of the x axis, the y axis and the translation.
    return glm::mat3(Vector3(toCanvas[0].x, toCanvas[0].y, 0.0f),
                     Vector3(toCanvas[1].x, toCanvas[1].y, 0.0f),
                     Vector3(toCanvas[3].x, toCanvas[3].y, 1.0f));
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const {
    const glm::mat3 toCanvas = LocalToCanvas();
    const Rect local = rect();
    const Vector2 lo = local.min();
    const Vector2 hi = local.max();
    // The third component of 1 makes the matrix's translation apply.
    auto map = [&](float x, float y) { return Vector2(toCanvas * Vector3(x, y, 1.0f)); };
    return {map(lo.x, lo.y), map(lo.x, hi.y), map(hi.x, hi.y), map(hi.x, lo.y)};
}

bool RectTransform::ContainsCanvasPoint(const Vector2& point) const {
    const glm::mat3 toCanvas = LocalToCanvas();
    const float determinant = toCanvas[0].x * toCanvas[1].y - toCanvas[1].x * toCanvas[0].y;
    // The determinant is the area scale, and near zero the matrix has no usable inverse. The
    // negated comparison also rejects not-a-number.
    if (!(std::fabs(determinant) > 1e-9f)) return false;
    const Vector2 local(glm::inverse(toCanvas) * Vector3(point, 1.0f));
    return rect().Contains(local);
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    // An empty rectangle puts the anchor reference at the origin and leaves sizeDelta as the whole
    // size.
    if (!parent) return {};
    // A canvas gives itself a rectangle on first need, also while its scene is still being built.
    if (Ref<Canvas> canvas = parent->gameObject().GetComponent<Canvas>()) {
        return canvas->rectTransform().rect();
    }
    Ref<RectTransform> parentRect = parent->gameObject().GetComponent<RectTransform>();
    return parentRect ? parentRect->rect() : Rect{};
}

// For a parent 800 wide with a centred pivot, its rectangle starts at x -400. Both anchors at 1
// give a reference of 400, so an anchored x of -20 means a local x of 380.
Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    return parent.position + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

// If that parent grows from 800 to 1000, the reference moves from 400 to 500 and the child's local
// x from 380 to 480, while its anchored x stays -20.
void RectTransform::Reshape(const std::function<void()>& change) {
    std::vector<std::pair<RectTransform*, Vector2>> placed;
    CollectPlaced(*this, placed);
    change();
    for (const auto& [element, anchoredPosition] : placed)
        element->Place(anchoredPosition);
}

void RectTransform::Place(const Vector2& anchoredPosition) {
    // Starts from the stored position so that z survives; only x and y are replaced.
    Vector3 local = transform().localPosition();
    const Vector2 placed = AnchorReference() + anchoredPosition;
    local.x = placed.x;
    local.y = placed.y;
    transform().SetLocalPosition(local);
}

}  // namespace engine
