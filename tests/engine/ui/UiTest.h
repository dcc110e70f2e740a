#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace ui_test {

// A world with a screen of a chosen size, and short ways to build UI trees in it.
class UiTest : public testing_support::EngineTest {
protected:
    engine::Canvas& MakeCanvas(int sortOrder = 0, const std::string& name = "Canvas") {
        engine::GameObject& object = scene().CreateGameObject(name);
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    // A centred element of `size` at `anchoredPosition`.
    engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent,
                                    engine::Vector2 size, engine::Vector2 anchoredPosition = {}) {
        engine::GameObject& object = scene().CreateGameObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }

    // A button that counts its clicks into `clicks`.
    engine::Button& MakeButton(const std::string& name, engine::Transform& parent,
                               engine::Vector2 size, engine::Vector2 anchoredPosition,
                               int& clicks) {
        auto& button = MakeRect(name, parent, size, anchoredPosition)
                           .gameObject()
                           .AddComponent<engine::Button>();
        button.onClick.push_back([&clicks] { ++clicks; });
        return button;
    }

    // The screen pixel over a canvas point.
    engine::Vector2 Pixel(engine::Canvas& canvas, engine::Vector2 canvasPoint) {
        return canvas.CanvasToScreen(canvasPoint);
    }

    void Press(engine::Vector2 pixel) { world().input().PointerPressed(pixel); }
    void Move(engine::Vector2 pixel) { world().input().PointerMoved(pixel); }
    void Release(engine::Vector2 pixel) { world().input().PointerReleased(pixel); }
    void Frame() { sim().StepFrames(1); }
};

}  // namespace ui_test
