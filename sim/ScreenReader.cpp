/*
 * Finds UI elements by their words, searching the scene afresh on each call and keeping no
 * results. A button must pass a chain of checks that ends in a hit test at its middle, and the
 * first to pass them all wins. LabelShowing makes no hit test, so it can be true for a text no tap
 * would reach.
 */
#include "sim/ScreenReader.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sim {

namespace {
std::string OnOneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
}  // namespace

std::optional<engine::Vector2> ScreenReader::ButtonLabelled(const std::string& label) const {
    for (const auto& button : world_.scene().FindObjectsOfType<engine::Button>()) {
        if (!button->interactable) continue;
        engine::Ref<engine::Text> text = button->GetComponentInChildren<engine::Text>();
        if (!text || !text->enabled || OnOneLine(text->text) != label) continue;
        engine::Ref<engine::RectTransform> area = button->GetComponent<engine::RectTransform>();
        engine::Ref<engine::Canvas> canvas = area ? area->canvas() : nullptr;
        if (!canvas) continue;
        engine::Vector2 middle(0.0f);
        // Four corners at a quarter each average to the centre: x values of 100, 100, 300 and 300
        // give 200.
        for (const engine::Vector2& corner : area->CanvasCorners())
            middle += corner * 0.25f;
        const engine::Vector2 screenPoint = canvas->CanvasToScreen(middle);
        // If another button takes the tap, the search goes on to later buttons with the same
        // label.
        if (engine::Canvas::ButtonAt(world_, screenPoint) == button) return screenPoint;
    }
    return std::nullopt;
}

bool ScreenReader::LabelShowing(const std::string& label) const {
    for (const auto& text : world_.scene().FindObjectsOfType<engine::Text>()) {
        if (!text->enabled || text->color.a <= 0.0f || OnOneLine(text->text) != label) continue;
        engine::Ref<engine::RectTransform> area = text->GetComponent<engine::RectTransform>();
        if (area && area->canvas()) return true;
    }
    return false;
}

}  // namespace sim
