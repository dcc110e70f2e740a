#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Button;
class RectTransform;

// The root of a UI tree, laid out for a portrait phone at 1080 x 1920 reference units.
//
// Scaling: one uniform factor, pixels per reference unit = min(screen width / 1080,
// screen height / 1920), so the whole 1080 x 1920 reference area always fits on the screen
// and nothing is stretched. The canvas covers the entire screen, so the longer side gets the
// extra room: a taller phone adds height, a wide window adds width, and elements anchored to
// the edges move out with them while centred elements stay put.
//
// Canvas space is the canvas object's local space in reference units: the canvas rectangle
// is centred on its pivot (0.5, 0.5 unless set), y up. Screen points are pixels from the
// bottom-left, as Input reports them.
//
// Input: in its Update the canvas routes the world's pointer to its buttons. A press picks the
// top-most active, interactable button under the pointer over every canvas (higher sortOrder
// on top, then later siblings and deeper children); the button clicks when the pointer is
// released over it. Clicks are delivered in the frame of the release, during the Update
// phase, in the canvas's own turn (behaviours update in creation order, so the same scene
// always sees them at the same point). Input is never consumed: the game's own behaviours
// read the same press.
//
// Canvases are not nested; a canvas object without a RectTransform gets one.
class Canvas final : public Behaviour {
public:
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    // Its buttons take taps on a paused world too: the pause screen's among them.
    Canvas() { runsWhilePaused = true; }

    // Canvases draw in ascending sortOrder (creation order among equals); higher is on top.
    int sortOrder = 0;

    // Screen pixels per reference unit.
    float scaleFactor() const;
    // The canvas size in reference units: the screen size divided by the scale factor.
    Vector2 size();
    RectTransform& rectTransform();

    Vector2 CanvasToScreen(const Vector2& canvasPoint);
    Vector2 ScreenToCanvas(const Vector2& screenPoint);
    // A viewport point (0, 0 bottom-left to 1, 1 top-right), e.g. from a camera's
    // WorldToViewportPoint, as a canvas point: how feedback follows a point in the world.
    Vector2 ViewportToCanvas(const Vector2& viewportPoint);

    // Fits the canvas to the current screen size; elements keep their anchoredPositions. Every
    // operation here does it first; the renderer does it before drawing.
    void RefreshLayout();

    // The canvases to draw, bottom first: enabled, on active objects, in sortOrder.
    static std::vector<Ref<Canvas>> InDrawOrder(Scene& scene);
    // The top-most active, interactable button under a screen point, over every canvas.
    static Ref<Button> ButtonAt(World& world, const Vector2& screenPoint);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class RectTransform;  // the canvas's own rectangle is the laid-out size

    Vector2 FittedSize() const;
    // Ends the current press; the button clicks when it is still usable and under `pointer`.
    void FinishPress(const Vector2& pointer);
    void ReleasePress();

    Vector2 layoutSize_ = kReferenceResolution;  // the size the elements are placed for
    Ref<RectTransform> rect_;
    Ref<Button> pressed_;
};

}  // namespace engine
