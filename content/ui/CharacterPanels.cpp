#include "content/ui/CharacterPanels.h"

#include <algorithm>
#include <string>

#include "content/Layers.h"
#include "content/Modeling.h"
#include "content/Tuning.h"
#include "content/Turntable.h"
#include "content/ui/Palette.h"
#include "content/ui/PopIn.h"
#include "content/ui/ShownCharacterName.h"
#include "content/ui/TabEntrance.h"
#include "content/ui/UiBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneView.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/flow/GameInput.h"
#include "game/ui/GameUI.h"
#include "game/ui/NextCharacterBarUI.h"
#include "game/ui/NextCharacterNeedLevelBar.h"
#include "game/ui/UnlockedCharacterScreenUI.h"

namespace content {

namespace {

// Layout in canvas reference units: the tab sits between the level-passed title and the next
// button; the showroom fills the middle of the screen.
constexpr engine::Vector2 kTabSize{940.0f, 330.0f};
constexpr engine::Vector2 kTabPosition{0.0f, -235.0f};
constexpr float kPointSize = 64.0f;
constexpr float kPointSpacing = 104.0f;
constexpr engine::Vector2 kShowroomSize{760.0f, 780.0f};
constexpr engine::Vector2 kShowroomPosition{0.0f, 20.0f};
// Under the score at the top of the screen.
constexpr float kTitleHeight = 500.0f;
constexpr float kTitleFont = 110.0f;
constexpr engine::Vector2 kNextButtonSize{620.0f, 210.0f};
constexpr engine::Vector2 kNextButtonPosition{0.0f, 380.0f};

// Where the showroom stands: far above the cove, out of every other camera's way.
constexpr engine::Vector3 kShowroomOrigin{0.0f, 400.0f, 0.0f};
// The spawn point is 2 m beyond and half a metre above where the model stands (the screen
// moves the model there), so the camera frames the whole figure, bat raised, from 7 m.
constexpr engine::Vector3 kSpawnPoint{0.0f, 0.5f, 6.5f};
constexpr engine::Vector3 kModelOffset{0.0f, -0.5f, -2.0f};
constexpr engine::Vector3 kShowroomCamera{0.0f, 1.3f, -2.6f};
constexpr float kShowroomFieldOfView = 30.0f;
// The new character's screens dim the cove more than the others: the showroom is the one
// thing to look at.
constexpr engine::Color kDeepDim = engine::ColorFromHex(0x0B1426, 0.72f);

// One row of `count` points: dim slots always, and the lit points over them that the bar
// shows one by one.
game::NextCharacterNeedLevelBar& BuildPointsRow(const UiBuilder& ui, engine::Transform& tab,
                                                int count) {
    engine::RectTransform& row =
        ui.Element("Points Row " + std::to_string(count), tab, {kTabSize.x, 90.0f}, {0, -95.0f});
    auto& bar = row.gameObject().AddComponent<game::NextCharacterNeedLevelBar>();
    bar.pointDefaultColor = palette::kGold;
    bar.pointDefaultScale = engine::Vector3(1.0f);
    for (int i = 0; i < count; ++i) {
        const engine::Vector2 at((i - (count - 1) * 0.5f) * kPointSpacing, 0.0f);
        engine::Image& slot = ui.Picture("Slot " + std::to_string(i + 1), row.transform(),
                                         {kPointSize, kPointSize}, at, palette::kTrackOnPanel);
        slot.sprite = ui.sprites().circle();
    }
    for (int i = 0; i < count; ++i) {
        const engine::Vector2 at((i - (count - 1) * 0.5f) * kPointSpacing, 0.0f);
        engine::Image& point = ui.Picture("Point " + std::to_string(i + 1), row.transform(),
                                          {kPointSize, kPointSize}, at, palette::kGold);
        point.sprite = ui.sprites().star();
        point.preserveAspect = true;
        point.gameObject().AddComponent<PopIn>().seconds =
            tuning::characterScreens::kPointPopSeconds;
        bar.points.push_back(&point);
    }
    row.gameObject().SetActive(false);
    return bar;
}

// "NEW CHARACTER IN", the count, and "WIN" or "WINS" after it.
void BuildCountCaption(const UiBuilder& ui, engine::Transform& tab, game::NextCharacterBarUI& bar,
                       int entry, const std::string& unit) {
    const std::string number = entry == 0 ? "Singular" : "Plural";
    engine::RectTransform& caption = ui.Element("Caption " + number, tab, kTabSize);
    ui.Label("Caption Line", caption.transform(), "NEW CHARACTER IN", 62.0f, {880.0f, 80.0f},
             {0.0f, 105.0f}, palette::kText);
    engine::Text& units = ui.Label("Caption Unit", caption.transform(), unit, 84.0f,
                                   {300.0f, 110.0f}, {100.0f, 10.0f}, palette::kText);
    units.alignment = engine::TextAnchor::MiddleLeft;
    // The count ends just left of the unit, so "3 WINS" reads as one line round the middle.
    engine::Text& count = ui.Label("Wins Count " + number, tab, "", 120.0f, {200.0f, 130.0f},
                                   {-175.0f, 12.0f}, palette::kGold);
    count.alignment = engine::TextAnchor::MiddleRight;
    bar.needWin[entry] = &count;
    bar.newCharacterInXWins[entry] = &caption.gameObject();
}

void BuildNextCharacterTab(const UiBuilder& ui, engine::Transform& canvas, game::GameUI& gameUI,
                           const game::GameData& data) {
    auto& bar = gameUI.gameObject().AddComponent<game::NextCharacterBarUI>();
    engine::Image& tab =
        ui.RoundedBox("Next Character Tab", canvas, kTabSize, kTabPosition, palette::kPanel, 56.0f);
    BuildCountCaption(ui, tab.transform(), bar, 0, "WIN");
    BuildCountCaption(ui, tab.transform(), bar, 1, "WINS");
    // Row k for unlocks k + 2 levels apart, up to the widest gap in the unlock table, with a
    // point for every win of the gap, the unlocking one too: the points still dark are the
    // wins the count says are left.
    int widestGap = 2;
    const std::vector<int>& unlocks = data.skinUnlockOnLevel;
    for (std::size_t i = 2; i < unlocks.size(); ++i)
        widestGap = std::max(widestGap, unlocks[i] - unlocks[i - 1]);
    for (int points = 2; points <= widestGap; ++points)
        bar.pointsBars.push_back(&BuildPointsRow(ui, tab.transform(), points));

    auto& entrance = tab.gameObject().AddComponent<TabEntrance>();
    entrance.seconds = tuning::characterScreens::kTabEntranceSeconds;
    engine::Ref<game::NextCharacterBarUI> arrived = &bar;
    entrance.onArrived = [arrived] { arrived->BarArrived(); };
    tab.gameObject().SetActive(false);
    bar.nextCharacterTab = &tab.gameObject();
    gameUI.nextCharacterBarUI = &bar;
}

// The showroom: its camera, its light and look, and the point the model stands at on a plate
// that turns with it.
engine::Transform& BuildShowroom(engine::World& world, engine::SceneView& view) {
    engine::GameObject& room = modeling::Node(world, "Showroom", nullptr, kShowroomOrigin);
    engine::GameObject& eye =
        modeling::Node(world, "Showroom Camera", &room.transform(), kShowroomCamera);
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kShowroomFieldOfView;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 30.0f;
    camera.cullingMask = 1u << layers::kShowroom;
    view.camera = &camera;

    // A warm key light over the viewer's shoulder and a bright, clear room.
    engine::GameObject& key =
        modeling::Node(world, "Showroom Light", &room.transform(), {}, {40.0f, 25.0f, 0.0f});
    auto& light = key.AddComponent<engine::Light>();
    light.color = engine::ColorFromHex(0xFFF4E0);
    light.intensity = 1.15f;
    light.shadows = false;
    auto& look = room.AddComponent<engine::RenderSettings>();
    look.ambientSkyColor = engine::ColorFromHex(0xB9C8DE);
    look.ambientGroundColor = engine::ColorFromHex(0x8C7E6C);
    look.fogMode = engine::FogMode::Off;
    look.water = false;

    engine::GameObject& spawn =
        modeling::Node(world, "Character Spawn Point", &room.transform(), kSpawnPoint);
    spawn.AddComponent<Turntable>().degreesPerSecond =
        tuning::characterScreens::kTurntableDegreesPerSecond;
    modeling::MeshPtr plate = modeling::Bake({
        modeling::Part(engine::meshes::Cylinder(0.75f, 0.14f, 32), palette::kGold, {0, -0.07f, 0}),
        modeling::Part(engine::meshes::Cylinder(0.62f, 0.16f, 32), engine::ColorFromHex(0x2F8FE8),
                       {0, -0.06f, 0}),
        // Studs round the rim, so the turning shows.
        modeling::Part(engine::meshes::Box({0.16f, 0.06f, 0.16f}), engine::colors::White,
                       {0.68f, 0.0f, 0}),
        modeling::Part(engine::meshes::Box({0.16f, 0.06f, 0.16f}), engine::colors::White,
                       {-0.68f, 0.0f, 0}),
        modeling::Part(engine::meshes::Box({0.16f, 0.06f, 0.16f}), engine::colors::White,
                       {0, 0.0f, 0.68f}),
        modeling::Part(engine::meshes::Box({0.16f, 0.06f, 0.16f}), engine::colors::White,
                       {0, 0.0f, -0.68f}),
    });
    modeling::Draw(world, "Turntable Plate", spawn.transform(), plate,
                   modeling::Painted("Turntable", 0.2f), kModelOffset);
    for (engine::Transform* node :
         {&room.transform(), &eye.transform(), &key.transform(), &spawn.transform()}) {
        node->gameObject().layer = layers::kShowroom;
    }
    for (engine::Transform* child : spawn.transform().children())
        child->gameObject().layer = layers::kShowroom;
    return spawn.transform();
}

void BuildUnlockScreens(const UiBuilder& ui, engine::Transform& canvas, game::GameUI& gameUI,
                        engine::Ref<game::GameInput> input) {
    auto& screen = gameUI.gameObject().AddComponent<game::UnlockedCharacterScreenUI>();

    // The teaser covers the level-passed buttons until the reveal replaces it.
    engine::Image& teaser = ui.Overlay("Unlock Teaser", canvas, kDeepDim, false);
    ui.BlockPresses(teaser.transform());
    ui.Label("Teaser Title", teaser.transform(), "NEW CHARACTER!", kTitleFont, {1000.0f, 160.0f},
             {0.0f, kTitleHeight}, palette::kGold);
    engine::Image& mystery = ui.Picture("Mystery", teaser.transform(), {520.0f, 520.0f},
                                        kShowroomPosition, palette::kPanelSolid);
    mystery.sprite = ui.sprites().circle();
    mystery.gameObject().AddComponent<PopIn>().seconds = 0.4f;
    ui.Label("Mystery Mark", mystery.transform(), "?", 380.0f, {460.0f, 460.0f}, {0.0f, 10.0f},
             palette::kText);

    engine::Image& reveal = ui.Overlay("Unlock Reveal", canvas, kDeepDim, false);
    ui.BlockPresses(reveal.transform());
    ui.Label("Reveal Title", reveal.transform(), "NEW CHARACTER!", kTitleFont, {1000.0f, 160.0f},
             {0.0f, kTitleHeight}, palette::kGold);
    engine::Image& room = ui.RoundedBox("Showroom Backdrop", reveal.transform(), kShowroomSize,
                                        kShowroomPosition, engine::ColorFromHex(0x3E6FB8), 70.0f);
    engine::Image& glow = ui.Picture("Showroom Glow", room.transform(), {640.0f, 640.0f},
                                     {0.0f, 40.0f}, engine::Color(1.0f, 1.0f, 1.0f, 0.18f));
    glow.sprite = ui.sprites().circle();
    auto& view = ui.Element("Showroom View", room.transform(), kShowroomSize)
                     .gameObject()
                     .AddComponent<engine::SceneView>();
    engine::Text& name = ui.Label("Character Name", reveal.transform(), "", 80.0f, {900.0f, 90.0f},
                                  {0.0f, -428.0f}, palette::kText);
    ui.LabelButton(
        "Unlock Next Button", reveal.transform(), "NEXT", 110.0f, kNextButtonSize,
        kNextButtonPosition, palette::kNext, [input] { input->UnlockCharacterButtonPressed(); },
        anchors::kBottom);
    auto& naming = reveal.gameObject().AddComponent<ShownCharacterName>();
    naming.label = &name;
    naming.screen = &screen;

    screen.preUnlockCharacterScreenUI = &teaser.gameObject();
    screen.unlockedCharacterScteenUI = &reveal.gameObject();
    screen.characterSpawnPoint = &BuildShowroom(ui.world(), view);
    gameUI.unlockedCharacterScreenUI = &screen;
}

}  // namespace

void BuildCharacterProgress(const UiBuilder& ui, game::GameUI& gameUI,
                            engine::Ref<game::GameInput> input) {
    engine::Transform& canvas = gameUI.transform();
    auto data = ui.world().scene().FindObjectOfType<game::GameData>();
    BuildNextCharacterTab(ui, canvas, gameUI, *data);
    BuildUnlockScreens(ui, canvas, gameUI, input);
    // The game's camera keeps out of the showroom, which has its own.
    if (auto main = engine::Camera::main(ui.world()))
        main->cullingMask &= ~(1u << layers::kShowroom);
}

}  // namespace content
