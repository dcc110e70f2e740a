#include "engine/ui/Button.h"

#include "engine/runtime/World.h"

namespace engine {

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::CancelPress() {
    pressed_ = false;
    pressCancelled_ = true;
}

void Button::Click() {
    // A callback may change the list (or destroy the button), so run a copy.
    std::vector<std::function<void()>> callbacks = onClick;
    for (const auto& callback : callbacks) {
        if (callback) world().Guard(*this, "onClick", callback);
    }
}

}  // namespace engine
