#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A pressable UI rectangle (its RectTransform). It clicks like a phone button: the press and
// the release both inside it; a press that slides off and is released outside does not
// click. The canvas above it routes the pointer (see Canvas). While held with the pointer
// over it, the graphic on the same object is tinted with pressedColor.
class Button final : public Component {
public:
    // Called in order on each click; an exception in one is logged and the others still run.
    std::vector<std::function<void()>> onClick;
    // A button that is not interactable takes no presses and lets presses through to buttons
    // below it.
    bool interactable = true;
    Color normalColor = colors::White;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Held down with the pointer over it.
    bool isPressed() const { return pressed_; }
    // Ends the current press without a click, as when a long press means something else; the
    // button takes presses again from the next one.
    void CancelPress();
    // The tint for the graphic on the same object in the current state.
    Color tint() const;

    void OnDisable() override { pressed_ = false; }

private:
    friend class Canvas;
    void Click();

    bool pressed_ = false;
    bool pressCancelled_ = false;
};

}  // namespace engine
