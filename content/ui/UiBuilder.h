#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/ui/ProceduralSprites.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace content {

// Anchor points in the parent's rectangle: an element placed at one keeps its distance to that
// edge or corner when a taller or wider screen stretches the canvas.
namespace anchors {
inline constexpr engine::Vector2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
}  // namespace anchors

// Builds the elements every panel is made of, in the game's one look: bold labels with a dark
// outline, rounded boxes, chunky buttons. Sizes and positions are canvas reference units.
class UiBuilder {
public:
    explicit UiBuilder(engine::World& world) : world_(world) {}

    engine::World& world() const { return world_; }
    const engine::ProceduralSprites& sprites() const { return sprites_; }

    // An empty element of `size`, its centre `position` away from its anchor point.
    engine::RectTransform& Element(const std::string& name, engine::Transform& parent,
                                   engine::Vector2 size, engine::Vector2 position = {},
                                   engine::Vector2 anchor = anchors::kCenter) const;
    // An element covering its parent, for groups that are shown and hidden together.
    engine::RectTransform& Cover(const std::string& name, engine::Transform& parent,
                                 bool active = true) const;
    // A tinted sheet over the whole of its parent: a screen that dims what lies beneath.
    engine::Image& Overlay(const std::string& name, engine::Transform& parent, engine::Color color,
                           bool active) const;
    // A plain rectangle, or the sprite, tinted.
    engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, engine::Color color,
                           engine::Vector2 anchor = anchors::kCenter) const;
    engine::Image& RoundedBox(const std::string& name, engine::Transform& parent,
                              engine::Vector2 size, engine::Vector2 position, engine::Color color,
                              float cornerRadius, engine::Vector2 anchor = anchors::kCenter) const;
    engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                        float fontSize, engine::Vector2 size, engine::Vector2 position,
                        engine::Color color, engine::Vector2 anchor = anchors::kCenter) const;
    // A rounded button with a large plain label.
    engine::Button& LabelButton(const std::string& name, engine::Transform& parent,
                                const std::string& label, float fontSize, engine::Vector2 size,
                                engine::Vector2 position, engine::Color color,
                                std::function<void()> onClick,
                                engine::Vector2 anchor = anchors::kCenter) const;
    // A full-cover press catcher, so that an overlay keeps taps off the buttons beneath it.
    void BlockPresses(engine::Transform& overlay) const;

private:
    engine::World& world_;
    engine::ProceduralSprites sprites_;
};

}  // namespace content
