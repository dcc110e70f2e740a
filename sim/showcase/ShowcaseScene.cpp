/*
 * Puts together a demonstration scene entirely in code. BuildShowcaseScene runs two steps:
 * BuildWorld sets up the camera, light, shapes and effects, and BuildCanvas lays the interface
 * over them. Shape and UiElement do the work common to each object and return a reference, through
 * which the caller sets what is special to it. Motion comes from the components added here, such
 * as the Orbiter on the comet and the InputReporter that is handed the two fill images.
 */
#include "sim/showcase/ShowcaseScene.h"

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sim/showcase/InputReporter.h"
#include "sim/showcase/Orbiter.h"

namespace sim {

namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Takes the mesh by value and moves it into shared, constant storage, so a temporary from the mesh
// functions isn't copied again. Every shape starts with the same slight rim; callers change
// further material options through the returned object.
GameObject& Shape(engine::World& world, const char* name, engine::Mesh mesh,
                  const Vector3& position, const Color& color) {
    GameObject& object = world.scene().CreateGameObject(name);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::make_shared<const engine::Mesh>(std::move(mesh));
    renderer.material().color = color;
    renderer.material().rim = 0.35f;
    return object;
}

// Both anchors are set to the same point, so the element is pinned to one spot of its parent
// instead of stretching with it. That is why the size is given outright and `position` is an
// offset from that spot.
engine::RectTransform& UiElement(engine::World& world, const char* name, engine::Transform& parent,
                                 const Vector2& anchor, const Vector2& position,
                                 const Vector2& size) {
    GameObject& object = world.scene().CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

void BuildWorld(engine::World& world) {
    GameObject& camera = world.scene().CreateGameObject("Main Camera");
    camera.tag = engine::Camera::kMainCameraTag;
    // The tilt is matched to the position: from height 9 the view drops by tan(24°), about 0.445
    // per unit, so over the 20 units to z = 4 it falls 8.9 and meets the middle of the island.
    // Move one and the other has to follow.
    camera.transform().SetPosition({0, 9, -16});
    camera.transform().SetEulerAngles({24, 0, 0});
    camera.AddComponent<engine::Camera>().fieldOfView = 55.0f;

    GameObject& sun = world.scene().CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>();
    world.scene().CreateGameObject("Environment").AddComponent<engine::RenderSettings>();

    namespace meshes = engine::meshes;
    // At 1.2 high around y = 0.2 the island's top lies at 0.8. The heights of the solids below are
    // chosen from that: the cylinder, 1.6 high at y = 1.6, has its foot at 0.8.
    GameObject& island = Shape(world, "Island", meshes::Cylinder(7.0f, 1.2f, 24), {0, 0.2f, 4},
                               ColorFromHex(0xF2D48A));
    island.GetComponent<engine::MeshRenderer>()->material().flatShading = true;
    Shape(world, "Box", meshes::Box({1.4f, 1.4f, 1.4f}), {-4, 1.6f, 2}, ColorFromHex(0xE94F37));
    Shape(world, "Rounded box", meshes::RoundedBox({1.6f, 1.2f, 1.6f}, 0.3f), {-2, 1.5f, 5},
          ColorFromHex(0xF6AE2D));
    Shape(world, "Sphere", meshes::Sphere(0.8f, 20, 12), {0, 1.8f, 2}, ColorFromHex(0x33A1FD));
    Shape(world, "Cylinder", meshes::Cylinder(0.6f, 1.6f), {2, 1.6f, 5}, ColorFromHex(0x7DCE82));
    Shape(world, "Cone", meshes::Cone(0.8f, 1.8f), {4, 1.7f, 2}, ColorFromHex(0x9B5DE5));
    Shape(world, "Capsule", meshes::Capsule(0.5f, 2.0f), {-4.5f, 1.8f, 6}, ColorFromHex(0xF15BB5));
    GameObject& torus =
        Shape(world, "Torus", meshes::Torus(0.8f, 0.25f), {4.5f, 2.0f, 6}, ColorFromHex(0xFFD166));
    torus.transform().SetEulerAngles({70, 0, 0});
    // This has to be a reference; on a copy the emission would not reach the torus.
    auto& glow = torus.GetComponent<engine::MeshRenderer>()->material();
    glow.emission = 0.4f;
    GameObject& glass =
        Shape(world, "Glass", meshes::Sphere(1.1f), {0, 2.2f, 7}, Color(0.7f, 0.95f, 1.0f, 0.45f));
    // The glass needs both halves: the alpha of 0.45 in its colour and this flag on its material.
    glass.GetComponent<engine::MeshRenderer>()->material().transparent = true;
    // Lies 0.01 above the island's top at 0.8, as two surfaces at the same height would flicker
    // through each other.
    Shape(world, "Deck", meshes::Grid({4, 4}, 4, 4), {0, 0.81f, 0}, ColorFromHex(0xB5835A));

    GameObject& comet =
        Shape(world, "Comet", meshes::Sphere(0.3f), {0, 3, 4}, engine::colors::White);
    // The turning speed keeps its default of 90 degrees per second, so a lap takes 4 seconds. The
    // orbit has its own centre, half a unit above the place the comet is created at.
    auto& orbit = comet.AddComponent<Orbiter>();
    orbit.center = {0, 3.5f, 4};
    orbit.radius = 5.0f;
    auto& trail = comet.AddComponent<engine::TrailRenderer>();
    // In 0.8 seconds the comet covers 72 degrees, which on a radius of 5 is a tail of about 6.3
    // units.
    trail.time = 0.8f;
    trail.startWidth = 0.5f;
    trail.startColor = ColorFromHex(0xFFE066);
    // The alpha of 0 makes the tail fade out as well as change colour.
    trail.endColor = Color(1.0f, 0.4f, 0.2f, 0.0f);

    GameObject& sparks = world.scene().CreateGameObject("Sparks");
    sparks.transform().SetPosition({0, 2.6f, 2});
    auto& particles = sparks.AddComponent<engine::ParticleSystem>();
    particles.duration = 1.5f;
    // No steady stream: all sparks come from the burst of 40 at time 0. The longest lifetime, 1.2,
    // is shorter than the duration of 1.5, so they are gone before it ends.
    particles.rateOverTime = 0.0f;
    particles.bursts = {{0.0f, 40}};
    particles.startLifetime = {0.6f, 1.2f};
    particles.startSpeed = {2.0f, 5.0f};
    particles.startSize = {0.15f, 0.35f};
    particles.gravityModifier = 0.6f;
    particles.shape.kind = engine::ParticleShape::Hemisphere;
    particles.colorOverLifetime = {ColorFromHex(0xFFF3B0), Color(1.0f, 0.35f, 0.1f, 0.0f)};
    particles.sizeOverLifetime = {1.0f, 0.2f};
    particles.additive = true;

    GameObject& star = world.scene().CreateGameObject("Star sprite");
    star.transform().SetPosition({-2, 3.6f, 3});
    auto& sprite = star.AddComponent<engine::SpriteRenderer>();
    // The sprite shares ownership of its texture and the renderer that of the sprite, so nothing
    // has to be kept here after the function returns.
    sprite.sprite = std::make_shared<const engine::Sprite>(
        "star", std::make_shared<const engine::Texture>(engine::textures::Star(128, 5, 0.45f)));
    sprite.color = ColorFromHex(0xFFD23F);
}

void BuildCanvas(engine::World& world) {
    GameObject& canvasObject = world.scene().CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::Transform& canvas = canvasObject.transform();
    engine::ProceduralSprites sprites;

    // Anchored to the middle of the top edge, so the negative offset moves it down into the
    // screen. The elements anchored to the bottom edge further on use positive offsets for the
    // same reason.
    auto& panel = UiElement(world, "Panel", canvas, {0.5f, 1.0f}, {0, -230}, {900, 300});
    auto& panelImage = panel.gameObject().AddComponent<engine::Image>();
    panelImage.sprite = sprites.roundedRect();
    panelImage.type = engine::ImageType::Sliced;
    // The border belongs to the sprite: both come from ProceduralSprites, so the slices fall where
    // the rounded corners end and the corners keep their shape when the panel is stretched.
    panelImage.sliceBorder = engine::ProceduralSprites::kRoundedRectBorder;
    panelImage.color = Color(0.05f, 0.15f, 0.3f, 0.75f);
    auto& title = UiElement(world, "Title", panel.transform(), {0.5f, 0.5f}, {0, 60}, {860, 120})
                      .gameObject()
                      .AddComponent<engine::Text>();
    title.text = "CANNONBALL COVE";
    title.fontSize = 84.0f;
    title.color = engine::colors::White;
    title.outlineWidth = 4.0f;
    auto& subtitle =
        UiElement(world, "Subtitle", panel.transform(), {0.5f, 0.5f}, {0, -60}, {860, 80})
            .gameObject()
            .AddComponent<engine::Text>();
    subtitle.text = "engine showcase";
    subtitle.fontSize = 48.0f;
    subtitle.color = ColorFromHex(0xFFE066);

    auto& radial = UiElement(world, "Radial fill", canvas, {0.0f, 0.0f}, {180, 520}, {220, 220})
                       .gameObject()
                       .AddComponent<engine::Image>();
    radial.sprite = sprites.circle();
    radial.type = engine::ImageType::Filled;
    radial.fillMethod = engine::FillMethod::Radial360;
    radial.color = ColorFromHex(0x7DCE82);
    // No fill amount is set for this bar or the radial image; the reporter added at the end
    // receives both and sweeps them.
    auto& bar = UiElement(world, "Horizontal fill", canvas, {0.5f, 0.0f}, {100, 520}, {560, 70})
                    .gameObject()
                    .AddComponent<engine::Image>();
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.color = ColorFromHex(0xF6AE2D);

    auto& buttonRect = UiElement(world, "Button", canvas, {0.5f, 0.0f}, {0, 280}, {520, 170});
    auto& buttonImage = buttonRect.gameObject().AddComponent<engine::Image>();
    buttonImage.sprite = sprites.roundedRect();
    buttonImage.type = engine::ImageType::Sliced;
    buttonImage.sliceBorder = engine::ProceduralSprites::kRoundedRectBorder;
    buttonImage.color = ColorFromHex(0xE94F37);
    auto& button = buttonRect.gameObject().AddComponent<engine::Button>();
    // The click handler runs long after this function has returned, so it holds a copy of the
    // pointer and no reference to a local. The world's log has to live as long as the button.
    engine::Log* log = &world.log();
    button.onClick.push_back([log] { log->Info("button clicked"); });
    // A child of the button, so it moves along with it.
    auto& label =
        UiElement(world, "Label", buttonRect.transform(), {0.5f, 0.5f}, {0, 0}, {500, 150})
            .gameObject()
            .AddComponent<engine::Text>();
    label.text = "PLAY";
    label.fontSize = 80.0f;
    label.color = engine::colors::White;

    // Comes last because it needs both fill images to exist.
    auto& reporter = canvasObject.AddComponent<InputReporter>();
    reporter.radialFill = radial;
    reporter.horizontalFill = bar;
}

}  // namespace

void BuildShowcaseScene(engine::World& world) {
    // Both halves are built within one Build call. Neither uses objects of the other; the canvas
    // needs the world just for its scene and its log.
    world.scene().Build([&] {
        BuildWorld(world);
        BuildCanvas(world);
    });
}

}  // namespace sim
