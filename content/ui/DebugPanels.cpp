#include "content/ui/DebugPanels.h"

#include <string>
#include <vector>

#include "content/Modeling.h"
#include "content/ui/UiBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/debug/DebugCharacterTracker.h"
#include "game/debug/DebugConsole.h"
#include "game/debug/DebugFingerTracker.h"
#include "game/ui/GameUI.h"
#include "game/ui/SettingsUI.h"

namespace content {

namespace {

// The cover hangs this far in front of the camera, which looks down at the play: just behind
// the ships, so the sea beyond them and the sky give way to a plain backdrop while the island,
// the boy and the ships stay. Fog is worked out at the quad's corners, so it is only as large as
// a wide window's view needs at that distance; the fog of the corners tints it a little.
constexpr float kCoverDistance = 50.0f;
constexpr float kCoverSize = 2.4f * kCoverDistance;
// A chroma green, the usual backdrop to key out of a recording.
constexpr engine::Color kCoverColor{0.0f, 0.85f, 0.2f, 1.0f};
// A fingertip-sized dot at the finger tracker's 3 m.
constexpr float kFingerDotSize = 0.12f;
constexpr engine::Color kMarkerColor{1.0f, 0.2f, 0.8f, 0.75f};
constexpr float kBoyMarkerSize = 110.0f;

std::vector<std::string> NamesOf(const std::vector<engine::Prefab>& templates) {
    std::vector<std::string> names;
    for (const engine::Prefab& prefab : templates)
        names.push_back(prefab.name());
    return names;
}

engine::GameObject& BuildCover(engine::World& world, engine::Transform* camera) {
    engine::GameObject& cover =
        modeling::Node(world, "Covered Background", camera, {0.0f, 0.0f, kCoverDistance});
    auto& sprite = cover.AddComponent<engine::SpriteRenderer>();
    sprite.size = {kCoverSize, kCoverSize};
    sprite.faceCamera = false;
    sprite.color = kCoverColor;
    cover.SetActive(false);
    return cover;
}

// Under the camera, so a dot left in place stays on the same spot of the screen.
engine::GameObject& BuildFingerDot(const UiBuilder& ui, engine::Transform* camera) {
    engine::GameObject& dot = modeling::Node(ui.world(), "Finger Track Point", camera);
    auto& sprite = dot.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = ui.sprites().circle();
    sprite.size = {kFingerDotSize, kFingerDotSize};
    sprite.color = kMarkerColor;
    return dot;
}

}  // namespace

void BuildDebugTools(const UiBuilder& ui, game::GameUI& gameUI) {
    engine::World& world = ui.world();
    engine::Ref<engine::Camera> camera = engine::Camera::main(world);
    engine::Transform* cameraTransform = camera ? &camera->transform() : nullptr;
    engine::Ref<game::GameData> data = world.scene().FindObjectOfType<game::GameData>();

    // The boy marker is a direct child of the canvas, placed relative to the canvas's pivot.
    engine::Image& boyMarker = ui.Picture("Character Track Point", gameUI.transform(),
                                          {kBoyMarkerSize, kBoyMarkerSize}, {}, kMarkerColor);
    boyMarker.sprite = ui.sprites().ring();

    engine::GameObject& tools = modeling::Node(world, "Debug Tools", nullptr);
    auto& fingerTracker = tools.AddComponent<game::DebugFingerTracker>();
    fingerTracker.fingerTrackPoint = &BuildFingerDot(ui, cameraTransform);
    auto& characterTracker = tools.AddComponent<game::DebugCharacterTracker>();
    characterTracker.trackPoint = &boyMarker.gameObject();
    characterTracker._rectTransform = gameUI.GetComponent<engine::RectTransform>();

    engine::GameObject& panel = modeling::Node(world, "Debug Console Panel", &tools.transform());
    engine::GameObject& content =
        modeling::Node(world, "Debug Console Content", &panel.transform());
    auto& console = tools.AddComponent<game::DebugConsole>();
    if (data) {
        console.boyNamesArray = NamesOf(data->inGamePlayers);
        console.ballNamesArray = NamesOf(data->DEBUG_ballPrefabsList);
        console.envNamesArray = NamesOf(data->levels);
    }
    console.debugControlScreen = &panel;
    console.contentTab = content.transform();
    console.coveredBackground = &BuildCover(world, cameraTransform);
    console.debugFingerTracker = &fingerTracker;
    console.debugCharacterTracker = &characterTracker;
    // The gear of the settings: a long press there opens the console on a phone.
    console.openButton = gameUI.settingsUI->mainSettingsTab->GetComponent<engine::Button>();
}

}  // namespace content
