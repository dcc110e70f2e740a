/*
 * Fits a UI tree to the screen and turns the world's pointer into button clicks. FittedSize
 * derives the size, RefreshLayout applies it through Reshape when it differs, and the coordinate
 * conversions build on the result. Update keeps one press at a time: pressed_ holds the button
 * taken on pointer down, that button's own flag follows whether the pointer is over it, and
 * FinishPress or ReleasePress ends it. ButtonAt searches across canvases, so Update checks that
 * the button it gets back belongs to this one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Tested again while a press is held, since the button may have been destroyed, deactivated or
// made non-interactable since it began. alive() comes first so a dead button is not asked for its
// object.
bool Usable(const Button& button) {
    return button.alive() && button.interactable && button.gameObject().activeInHierarchy();
}

}  // namespace

float Canvas::scaleFactor() const {
    const Screen& screen = world().screen();
    return std::min(static_cast<float>(screen.width()) / kReferenceResolution.x,
                    static_cast<float>(screen.height()) / kReferenceResolution.y);
}

Vector2 Canvas::FittedSize() const {
    const Screen& screen = world().screen();
    const float width = static_cast<float>(screen.width());
    const float height = static_cast<float>(screen.height());
    // Exact on the side that limits the scale, so the reference size is hit to the last bit.
    if (width * kReferenceResolution.y <= height * kReferenceResolution.x) {
        // A 1080 x 2400 screen lands here and gives 1080 x 2400; a 1920 x 1080 one takes the other
        // return and gives about 3413 x 1920.
        return {kReferenceResolution.x, height * kReferenceResolution.x / width};
    }
    return {width * kReferenceResolution.y / height, kReferenceResolution.y};
}

Vector2 Canvas::size() {
    RefreshLayout();
    return layoutSize_;
}

RectTransform& Canvas::rectTransform() {
    if (!rect_) {
        rect_ = GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

Vector2 Canvas::CanvasToScreen(const Vector2& canvasPoint) {
    RefreshLayout();
    // Canvas points are measured from the pivot and screen points from the bottom-left corner,
    // hence the shift by min() before scaling. With a centred pivot on a 1080 x 1920 screen, (0,
    // 0) becomes (540, 960).
    return (canvasPoint - rectTransform().rect().min()) * scaleFactor();
}

Vector2 Canvas::ScreenToCanvas(const Vector2& screenPoint) {
    RefreshLayout();
    return screenPoint / scaleFactor() + rectTransform().rect().min();
}

Vector2 Canvas::ViewportToCanvas(const Vector2& viewportPoint) {
    RefreshLayout();
    const Rect area = rectTransform().rect();
    return area.min() + viewportPoint * area.size;
}

void Canvas::RefreshLayout() {
    const Vector2 fitted = FittedSize();
    // The same screen size gives the same floats, so exact equality is enough to make repeated
    // calls cheap.
    if (fitted == layoutSize_) return;
    rectTransform().Reshape([&] { layoutSize_ = fitted; });
}

std::vector<Ref<Canvas>> Canvas::InDrawOrder(Scene& scene) {
    std::vector<Ref<Canvas>> canvases = scene.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas->enabled; });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

Ref<Button> Canvas::ButtonAt(World& world, const Vector2& screenPoint) {
    Ref<Button> top;
    // Runs from the bottom canvas to the top one and overwrites the result on each hit, so
    // returning early would pick a covered button.
    for (const Ref<Canvas>& canvas : InDrawOrder(world.scene())) {
        const Vector2 point = canvas->ScreenToCanvas(screenPoint);
        // Children come in draw order, so the last hit is the one on top.
        for (const Ref<Button>& button : canvas->GetComponentsInChildren<Button>()) {
            if (!button->interactable) continue;
            Ref<RectTransform> area = button->GetComponent<RectTransform>();
            if (area && area->ContainsCanvasPoint(point)) top = button;
        }
    }
    return top;
}

void Canvas::Awake() {
    const Transform* parent = transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) {
        log().Warning("canvas " + gameObject().DebugName() +
                      " sits inside another canvas; nested canvases are not supported");
    }
    RefreshLayout();
}

void Canvas::Update() {
    RefreshLayout();
    const Input& pointer = input();
    const Vector2 position(pointer.pointerPosition());
    // Comes before the release is looked at, so a cancelled press cannot click even when the
    // pointer goes up in this frame.
    if (pressed_ && pressed_->pressCancelled_) ReleasePress();

    // A release and a new press can arrive in one frame: the release ends the earlier press.
    const bool endedEarlierPress = pressed_ && pointer.PointerUp();
    if (endedEarlierPress) FinishPress(position);

    if (pointer.PointerDown()) {
        ReleasePress();
        Ref<Button> top = ButtonAt(world(), position);
        // Every updating canvas sees the same pointer; this test leaves the press to the one that
        // owns the button.
        if (top && top->GetComponentInParent<Canvas>() == this) {
            pressed_ = top;
            // CancelPress may have been called with no press under way. A flag left from then
            // would end this new press on the next Update.
            top->pressCancelled_ = false;
        }
        // A tap: pressed and released within this frame.
        if (pointer.PointerUp() && !endedEarlierPress) FinishPress(position);
    }

    if (!pressed_) return;
    if (!pointer.PointerHeld() || !Usable(*pressed_)) {
        ReleasePress();
        return;
    }
    // Sliding off only drops the pressed look; pressed_ stays set, so sliding back restores it.
    pressed_->pressed_ = ButtonAt(world(), position) == pressed_;
}

void Canvas::OnDisable() {
    ReleasePress();
}

void Canvas::FinishPress(const Vector2& pointer) {
    // The press is cleared before Click runs, so callbacks that disable this canvas or start other
    // work find no press still open.
    Ref<Button> button = pressed_;
    ReleasePress();
    if (button && Usable(*button) && ButtonAt(world(), pointer) == button) button->Click();
}

void Canvas::ReleasePress() {
    if (pressed_) {
        pressed_->pressed_ = false;
        pressed_->pressCancelled_ = false;
    }
    pressed_ = nullptr;
}

}  // namespace engine
