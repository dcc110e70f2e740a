/*
 * Assembles UI objects in layers: Element and Cover create the scene object and its rectangle,
 * Picture and Overlay add an image, and RoundedBox, Label and LabelButton style what those return.
 * The builder keeps no record of what it makes; callers get references to components on objects
 * created in the scene, and parent further elements to them. Anchoring is settled in the two
 * lowest helpers, so the others only pass it on.
 */
#include "content/ui/UiBuilder.h"

#include <utility>

#include "content/ui/Palette.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

// Labels keep their outline in proportion to their size.
constexpr float kOutlineShare = 0.06f;

}  // namespace

engine::RectTransform& UiBuilder::Element(const std::string& name, engine::Transform& parent,
                                          engine::Vector2 size, engine::Vector2 position,
                                          engine::Vector2 anchor) const {
    engine::GameObject& object = world_.scene().CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size delta is the element's own size and doesn't
    // change when the parent stretches.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform& UiBuilder::Cover(const std::string& name, engine::Transform& parent,
                                        bool active) const {
    engine::GameObject& object = world_.scene().CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // The anchors span the whole parent, so a zero size delta means exactly the parent's size, and
    // the element follows it when it is resized.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    object.SetActive(active);
    return rect;
}

engine::Image& UiBuilder::Overlay(const std::string& name, engine::Transform& parent,
                                  engine::Color color, bool active) const {
    engine::RectTransform& cover = Cover(name, parent);
    auto& image = cover.gameObject().AddComponent<engine::Image>();
    image.color = color;
    // The cover is created active and takes its requested state only here, once its image is in
    // place.
    cover.gameObject().SetActive(active);
    return image;
}

engine::Image& UiBuilder::Picture(const std::string& name, engine::Transform& parent,
                                  engine::Vector2 size, engine::Vector2 position,
                                  engine::Color color, engine::Vector2 anchor) const {
    auto& image =
        Element(name, parent, size, position, anchor).gameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

// Turns a plain picture into a nine-sliced one, so that the corners keep their shape whatever the
// size of the box.
engine::Image& UiBuilder::RoundedBox(const std::string& name, engine::Transform& parent,
                                     engine::Vector2 size, engine::Vector2 position,
                                     engine::Color color, float cornerRadius,
                                     engine::Vector2 anchor) const {
    engine::Image& image = Picture(name, parent, size, position, color, anchor);
    image.sprite = sprites_.roundedRect();
    image.type = engine::ImageType::Sliced;
    image.sliceBorder = engine::ProceduralSprites::kRoundedRectBorder;
    // The multiplier scales the sprite's fixed corner to the radius asked for: half of
    // kCornerRadius gives 2, twice gives 0.5. The radius is a divisor, so it must not be zero.
    image.pixelsPerUnitMultiplier = engine::ProceduralSprites::kCornerRadius / cornerRadius;
    return image;
}

engine::Text& UiBuilder::Label(const std::string& name, engine::Transform& parent,
                               const std::string& text, float fontSize, engine::Vector2 size,
                               engine::Vector2 position, engine::Color color,
                               engine::Vector2 anchor) const {
    auto& label =
        Element(name, parent, size, position, anchor).gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.outlineColor = palette::kOutline;
    // Taken from the requested size, not the fitted one: a label of size 50 gets an outline 3
    // wide.
    label.outlineWidth = fontSize * kOutlineShare;
    // Text too long for its box may shrink, but to no less than half the requested size, 25 for a
    // label of 50.
    label.bestFit = true;
    label.bestFitMinSize = fontSize * 0.5f;
    return label;
}

engine::Button& UiBuilder::LabelButton(const std::string& name, engine::Transform& parent,
                                       const std::string& label, float fontSize,
                                       engine::Vector2 size, engine::Vector2 position,
                                       engine::Color color, std::function<void()> onClick,
                                       engine::Vector2 anchor) const {
    // The corner radius follows the height, so a button 100 high gets corners of 30 whatever its
    // width.
    engine::Image& face = RoundedBox(name, parent, size, position, color, size.y * 0.3f, anchor);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.onClick.push_back(std::move(onClick));
    // The label is a child of the face with the same size and the default centre anchor; only the
    // face uses the caller's anchor.
    Label(name + " Label", face.transform(), label, fontSize, size, {0.0f, 0.0f}, palette::kText);
    return button;
}

// The catcher is a button without a click handler: it takes the press and does nothing with it. As
// a child of the overlay it is shown and hidden along with it.
void UiBuilder::BlockPresses(engine::Transform& overlay) const {
    Cover(overlay.gameObject().name + " Press Catcher", overlay)
        .gameObject()
        .AddComponent<engine::Button>();
}

}  // namespace content
