#pragma once

#include <optional>
#include <string>

#include "engine/math/Types.h"

namespace engine {
class World;
}

namespace sim {

// Reads the UI the way a player does: by the words on the buttons that are showing.
class ScreenReader {
public:
    explicit ScreenReader(engine::World& world) : world_(world) {}

    // The middle of the button labelled `label` (ignoring line breaks), in screen pixels, when it
    // is showing and a tap there would reach it: active, interactable and not covered by
    // another button. Nothing otherwise.
    std::optional<engine::Vector2> ButtonLabelled(const std::string& label) const;
    // Whether a text reading `label` (ignoring line breaks) is showing on a canvas.
    bool LabelShowing(const std::string& label) const;

private:
    engine::World& world_;
};

}  // namespace sim
