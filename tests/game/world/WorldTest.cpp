/*
 * Builds the world in which the level, zone and ship tests run, using the real game components on
 * bare objects with no models. The constructor sets up what outlasts a level: game data, camera,
 * screens, ball spawner and audio. StartLevel then replaces the current level with one made from a
 * list of zone layouts, and has to be called before level, zone, ship, bridge or boy is used.
 * These accessors look their object up at each call, so they follow a new level or a new boy. Time
 * passes when a test steps the world, through Frames or the simulation.
 */
#include "tests/game/world/WorldTest.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/BallSpawner.h"
#include "game/camera/GameCamera.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/player/Boy.h"
#include "game/services/Admob.h"
#include "game/ui/FlashUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/SettingsUI.h"
#include "game/world/Bridge.h"
#include "game/world/BridgeCoinSpawner.h"
#include "game/world/CoinBehavior.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/support/NamedClips.h"

namespace world_test {

namespace {

constexpr float kShipSpread = 8.0f;
// The halves land this far before and after the bridge's centre.
constexpr float kHalfOffset = 20.0f;

engine::GameObject& Child(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                          const engine::Vector3& localPosition = {}) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

// Hands the same object back, so that it can be built, switched off and assigned in one
// expression.
engine::GameObject& Inactive(engine::GameObject& object) {
    object.SetActive(false);
    return object;
}

engine::GameObject& Mast(engine::Scene& scene, const std::string& name, engine::Transform& ship,
                         float height) {
    engine::GameObject& mast = Child(scene, name, ship, {0.0f, height, 0.0f});
    // While the mast stands, it has to move with the ship: a kinematic body ignores forces, and
    // with its collider off it cannot stop a ball or push against the hull. Breaking it off
    // reverses all three settings.
    auto& body = mast.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    mast.AddComponent<engine::BoxCollider>().enabled = false;
    return mast;
}

engine::Ref<engine::GameObject> Fire(engine::Scene& scene, const std::string& name,
                                     engine::Transform& ship) {
    // A fire starts switched off, since the tests count the active ones to see how many burn.
    return Inactive(Child(scene, name, ship, {0.0f, 1.0f, 0.0f}));
}

// A half swings down about x onto its pivot; it lays its coins on its own body.
engine::Ref<engine::Transform> BridgeHalf(engine::Scene& scene, const std::string& name,
                                          engine::Transform& bridge, float pivotZ,
                                          const engine::Vector3& startAngles) {
    // The pivot and the swinging half are separate objects, so the half can turn and move in the
    // pivot's space while the pivot keeps its place in the bridge.
    engine::GameObject& pivot = Child(scene, name + " Pivot", bridge, {0.0f, 0.0f, pivotZ});
    engine::GameObject& half = Child(scene, name, pivot.transform(), {0.0f, 0.5f, -6.0f});
    half.transform().SetLocalEulerAngles(startAngles);
    auto& spawner = half.AddComponent<game::BridgeCoinSpawner>();
    // Body and coins are siblings under the half, so both follow its swing, and coins laid on the
    // body do not become children of it.
    spawner.bridgeBody = Child(scene, "Body", half.transform()).transform();
    spawner.coinsParent = Child(scene, "Coins", half.transform()).transform();
    return half.transform();
}

engine::GameObject& MakeBridge(engine::Scene& scene, engine::Transform& level, float z) {
    engine::GameObject& object = Child(scene, "Bridge", level, {0.0f, 0.0f, z});
    auto& bridge = object.AddComponent<game::Bridge>();
    // Both offsets are 10 units straight down, so the bridge comes and goes below its place
    // without moving along the row of zones.
    bridge.startPosModifier = engine::Vector3(0.0f, -10.0f, 0.0f);
    bridge.removePosModifier = engine::Vector3(0.0f, -10.0f, 0.0f);
    bridge.bridgePartOne =
        BridgeHalf(scene, "Half One", object.transform(), -kHalfOffset, {300.0f, 0.0f, 0.0f});
    // 270 about x, so the swing of +90 lands it flat.
    bridge.bridgePartTwo =
        BridgeHalf(scene, "Half Two", object.transform(), kHalfOffset, {270.0f, 0.0f, 0.0f});
    // The bridge waits switched off until the level raises it, and tests take its active state as
    // the sign that it is up.
    return Inactive(object);
}

// The screens as far as the level's hand-offs reach them with the interface switched off: the
// settings corner, the level-passed tab and the flash.
game::GameUI& Screens(engine::Scene& scene) {
    // The canvas is the common parent; each screen component gets the tabs it switches, and the
    // GameUI at the end gets the three screens.
    engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    auto& settings = Child(scene, "Settings", canvas.transform()).AddComponent<game::SettingsUI>();
    settings.mainSettingsTab = Child(scene, "Main Settings Tab", canvas.transform());
    settings.settingsTab = Child(scene, "Settings Tab", canvas.transform());
    engine::GameObject& passed = Child(scene, "Level Passed", canvas.transform());
    auto& levelPassed = passed.AddComponent<game::LevelPassedUI>();
    // The level-passed tab and the flash image start hidden, as nothing has been passed or has
    // flashed yet; the two settings tabs start visible.
    levelPassed.levelPassedTab = Inactive(Child(scene, "Level Passed Tab", passed.transform()));
    levelPassed.fireWorks =
        Child(scene, "Fireworks", passed.transform()).AddComponent<engine::ParticleSystem>();
    auto& flash = Child(scene, "Flash", canvas.transform()).AddComponent<game::FlashUI>();
    flash.flash = Inactive(Child(scene, "Flash Image", canvas.transform()));
    auto& ui = canvas.AddComponent<game::GameUI>();
    ui.settingsUI = settings;
    ui.levelPassedUI = levelPassed;
    ui.flashUI = flash;
    return ui;
}

engine::Prefab TestCharacter(const engine::Prefab& ball) {
    // The builder runs anew for each boy that is spawned and keeps its own copy of the ball
    // prefab, since the argument is gone by then.
    return engine::Prefab("Test Character", [ball](engine::World& world) -> engine::GameObject& {
        engine::Scene& scene = world.scene();
        engine::GameObject& root = scene.CreateGameObject("Test Character");
        // The boy is a child of the character's root and not the root itself, so in a level his
        // grandparent is the level object. The bat hangs from a second child of the root and does
        // not inherit the boy's movement.
        engine::GameObject& boyObject = Child(scene, "Boy", root.transform());
        boyObject.tag = "Boy";
        auto& body = boyObject.AddComponent<engine::Rigidbody>();
        // No ground is built in these levels, so with gravity on the boy would fall away from his
        // player point.
        body.useGravity = false;
        body.constraints = engine::RigidbodyConstraints::FreezeRotation;
        boyObject.AddComponent<engine::CapsuleCollider>();
        engine::GameObject& batRoot = Child(scene, "Bat Root", root.transform());
        engine::GameObject& bat = Child(scene, "Bat", batRoot.transform(), {0.0f, 0.0f, 2.0f});
        auto& batBody = bat.AddComponent<engine::Rigidbody>();
        batBody.useGravity = false;
        // The bat is moved by code alone: being kinematic, it is not pushed back by what it
        // strikes.
        batBody.isKinematic = true;
        auto& boy = boyObject.AddComponent<game::Boy>();
        boy.bitRigidbody = batBody;
        boy.bitTransform = bat.transform();
        boy.myBall = ball;
        return root;
    });
}

engine::Prefab TestCoin() {
    return engine::Prefab("Test Coin", [](engine::World& world) -> engine::GameObject& {
        engine::GameObject& coin = world.scene().CreateGameObject("Test Coin");
        coin.transform().SetLocalScale(engine::Vector3(0.8f));
        // As a trigger, the coin notices contact without blocking the one who touches it, and the
        // kinematic body keeps it where it was laid.
        coin.AddComponent<engine::SphereCollider>().isTrigger = true;
        coin.AddComponent<engine::Rigidbody>().isKinematic = true;
        coin.AddComponent<game::CoinBehavior>();
        return coin;
    });
}

engine::Prefab Marker(const std::string& name) {
    // An empty object is enough where a test needs to know only which prefab was used, or needs
    // something harmless to spawn. The name is copied into the builder because it is used long
    // after this call.
    return engine::Prefab(name, [name](engine::World& world) -> engine::GameObject& {
        return world.scene().CreateGameObject(name);
    });
}

// A ship as the levels hold it: switched off, a body with its rotation locked, one cannon,
// three masts (children with kinematic bodies and colliders off) and three fires (off).
game::Target& MakeShip(engine::Scene& scene, engine::Transform& parent,
                       const engine::Vector3& localPosition) {
    engine::GameObject& ship = Child(scene, "Ship", parent, localPosition);
    auto& body = ship.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    // The ship can slide on the water but neither turn nor leave its height. Sinking needs both
    // movements and lifts these locks.
    body.constraints = engine::RigidbodyConstraints::FreezeRotation |
                       engine::RigidbodyConstraints::FreezePositionY;
    ship.AddComponent<engine::BoxCollider>().size = engine::Vector3(3.0f, 2.0f, 6.0f);
    auto& target = ship.AddComponent<game::Target>();
    target._rigidbody = body;
    target.pushVector = kPushVector;
    // The hull box is 6 long, so z = -3 puts the cannon at one end of it, 1 unit above the ship's
    // origin.
    target.ballSpawnPositions = {Child(scene, "Cannon", ship.transform(), {0, 1, -3}).transform()};
    target.mast1 = Mast(scene, "Mast 1", ship.transform(), 2.0f);
    target.mast2 = Mast(scene, "Mast 2", ship.transform(), 3.0f);
    target.mast3 = Mast(scene, "Mast 3", ship.transform(), 4.0f);
    target.burnFire1 = Fire(scene, "Fire 1", ship.transform());
    target.burnFire2 = Fire(scene, "Fire 2", ship.transform());
    target.burnFire3 = Fire(scene, "Fire 3", ship.transform());
    // Switched off last, with its parts in place. The zone brings a ship in by switching it on,
    // and the tests read the active state to see when it set out.
    ship.SetActive(false);
    return target;
}

// Zones in a row, each with its ships and player point, joined by bridges; zone 0 is in play,
// the other zones and the bridges are switched off.
engine::Prefab TestLevel(const std::vector<ZoneLayout>& zones) {
    // Made once, outside the builder, and different from the character's ball, so that a test can
    // tell which of the two the level chose.
    engine::Prefab ball = Marker("Level Ball");
    return engine::Prefab("Test Level", [zones, ball](engine::World& world) -> engine::GameObject& {
        engine::Scene& scene = world.scene();
        engine::GameObject& root = scene.CreateGameObject("Test Level");
        // Added first, so the level wakes (and spawns the boy) before its first zone.
        auto& level = root.AddComponent<game::Level>();
        level.ball = ball;
        // The number of zones, so a level of one zone is in its final zone from the start.
        level.finalZone = static_cast<int>(zones.size());
        // Emptied first because the needs are appended below: entry i has to belong to zone i. The
        // hit counts get one zero for each zone in the same order.
        level.zoneNeedBallsToHit.clear();
        level.zoneBallsHitted.assign(zones.size(), 0.0f);
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const ZoneLayout& layout = zones[i];
            engine::GameObject& zoneObject =
                Child(scene, "Zone " + std::to_string(i), root.transform(),
                      {0.0f, 0.0f, kZoneSpacing * static_cast<float>(i)});
            auto& zone = zoneObject.AddComponent<game::PlayZone>();
            // The first zone is in play from the start and has nothing to rise for, so its
            // layout's setting is ignored.
            zone.riseFromWater = i > 0 && layout.riseFromWater;
            for (int k = 0; k < layout.ships; ++k) {
                // Centres the row on the zone: three ships stand at x = -8, 0 and 8, two at -4 and
                // 4, and a single one at 0, straight ahead of the player point.
                const float x = (static_cast<float>(k) - (layout.ships - 1) * 0.5f) * kShipSpread;
                zone.targets.emplace_back(
                    MakeShip(scene, zoneObject.transform(), {x, 0.0f, kShipDistance}));
            }
            // The player point belongs to the zone, so it sinks and rises with it and is at its
            // proper height only once the zone is up.
            engine::GameObject& point =
                Child(scene, "Player Point", zoneObject.transform(), {0.0f, kPlayerHeight, 0.0f});
            level.playZones.emplace_back(zoneObject);
            level.playerPos.emplace_back(point.transform());
            level.zoneNeedBallsToHit.push_back(layout.needBalls);
            if (i > 0) zoneObject.SetActive(false);
        }
        // Each bridge lies midway between zones i and i + 1, so there is one fewer than there are
        // zones. Comparing i + 1 with the size, and not i with the size less one, keeps an empty
        // list from wrapping round to a huge count.
        for (std::size_t i = 0; i + 1 < zones.size(); ++i) {
            level.bridges.emplace_back(
                MakeBridge(scene, root.transform(), kZoneSpacing * (static_cast<float>(i) + 0.5f)));
        }
        return root;
    });
}

}  // namespace

WorldTest::WorldTest() {
    scene().Build([&] {
        engine::Scene& s = scene();
        // The game data comes first because the objects made after it are entered in its fields.
        // The fixture keeps it in data_ and reaches the current level and boy through it.
        auto& data = s.CreateGameObject("GameData").AddComponent<game::GameData>();
        data_ = data;
        data.DEBUG_noUI = true;
        // All eight places hold the same character, so it makes no difference to a test which of
        // them a level picks.
        data.inGamePlayers.assign(8, TestCharacter(Marker("Character Ball")));
        data.inGamePlayersRounded = data.inGamePlayers;
        data.coinPrefab = TestCoin();
        data.coinPickParticle = Marker("Test Coin Pick");
        data.waterSplashes = Marker("Test Splash");

        // The tests set their levels up; the first frame would build a layout of the game's.
        s.CreateGameObject("GameCore").AddComponent<game::GameCore>().enabled = false;
        s.CreateGameObject("GameInput").AddComponent<game::GameInput>();
        engine::GameObject& camera = s.CreateGameObject("Main Camera");
        camera.tag = engine::Camera::kMainCameraTag;
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<engine::AudioListener>();
        camera.AddComponent<game::GameCamera>().lookAtObj =
            Child(s, "Camera Look", camera.transform()).transform();
        Screens(s);
        auto& spawner = s.CreateGameObject("BallSpawner").AddComponent<game::BallSpawner>();
        spawner.ballParent = s.CreateGameObject("Balls").transform();
        data.ballSpawner = spawner;
        auto& audio = s.CreateGameObject("AudioManager").AddComponent<game::AudioManager>();
        // Plays counts sounds by clip name, so the clips need names before anything is played.
        testing_support::GiveNamedClips(audio);
        data.audioManager = audio;
        s.CreateGameObject("AdsManager").AddComponent<game::Admob>();
    });
}

game::Level& WorldTest::StartLevel(const std::vector<ZoneLayout>& zones, int level) {
    // The old level has to go before the new one is built, since a test may start several levels
    // in one world.
    if (data_->CurrentLevel()) scene().Destroy(data_->CurrentLevel()->gameObject());
    // The number must be set before the level is created: it decides both how the needs are scaled
    // and which ball is fired.
    data_->SetLevel(level);
    data_->isOnBoardingLevel = false;
    // A flag left over from an earlier level would end a wait for the new ships at once, before
    // they have arrived.
    data_->SetTargetsReadyToShot(false);
    scene().Instantiate(TestLevel(zones));
    // The parameter hides the method of the same name, hence the explicit this.
    return this->level();
}

game::AudioManager& WorldTest::audio() {
    return *data_->AudioManager();
}

game::Level& WorldTest::level() {
    return *data_->CurrentLevel();
}

game::PlayZone& WorldTest::zone(int index) {
    return *level().playZones.at(index)->GetComponent<game::PlayZone>();
}

game::Target& WorldTest::ship(int zoneIndex, int index) {
    // The argument true includes ships that are switched off, which is what they are before they
    // set out. Sunk ships are no longer children, so the index counts the ones that are left, and
    // an index past them throws.
    const auto ships = level().playZones.at(zoneIndex)->GetComponentsInChildren<game::Target>(true);
    return *ships.at(index);
}

game::Bridge& WorldTest::bridge(int index) {
    return *level().bridges.at(index)->GetComponent<game::Bridge>();
}

engine::Transform& WorldTest::boy() {
    return data_->Boy()->transform();
}

int WorldTest::Plays(const game::AudioManager::Clip& clip) {
    // The cast is to a reference, so a different backend throws std::bad_cast here. The result is
    // the total so far, which is why tests note it beforehand and compare the difference.
    auto& backend =
        dynamic_cast<engine::NullAudioBackend&>(world().Service<engine::AudioSystem>().backend());
    return backend.CountOf(clip->name());
}

// The seconds are the length of one frame, not of the whole run: 4 frames of 0.25 make one second.
void WorldTest::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i)
        world().Step(seconds);
}

}  // namespace world_test
