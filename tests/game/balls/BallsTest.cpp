/*
 * Builds a small game world in code for the ball tests and gives them the handles to drive it. The
 * constructor makes the ball, bomb and character templates and the scene's singletons; StartLevel
 * then adds a level from a template and steps frames until its ships may shoot. The handles for
 * the level, zone, boy and ships look through GameData, so they need StartLevel first. PlaceBall
 * and BatWith put a ball into a chosen flight without waiting for a ship to fire, and StepUntil
 * turns a wait that runs out into a test failure.
 */
#include "tests/game/balls/BallsTest.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/player/Boy.h"
#include "game/player/Perfect.h"
#include "game/player/PerfectPart.h"
#include "game/services/Admob.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/SettingsUI.h"
#include "game/world/Bridge.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/support/NamedClips.h"
#include "tests/support/SceneBuilding.h"

namespace balls_test {

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using testing_support::Child;
using testing_support::NamedClip;

// Returns the same object it switches off, so it can wrap a creation inside an expression, and
// components added afterwards land on an object that is already inactive.
GameObject& Inactive(GameObject& object) {
    object.SetActive(false);
    return object;
}

// A looping particle effect, as markers and fires are.
engine::Prefab Effect(const std::string& name) {
    // The name is captured by value because the builder runs after this function has returned; a
    // reference to the parameter would dangle by then.
    return engine::Prefab(name, [name](World& world) -> GameObject& {
        GameObject& root = world.scene().CreateGameObject(name);
        root.AddComponent<engine::ParticleSystem>();
        return root;
    });
}

// Balls and bombs share one recipe and differ in the isBomb flag alone, so a change to size, trail
// or effects here reaches both.
engine::Prefab BallTemplate(const std::string& name, bool isBomb) {
    return engine::Prefab(name, [name, isBomb](World& world) -> GameObject& {
        GameObject& root = world.scene().CreateGameObject(name);
        root.tag = "Ball";
        auto& body = root.AddComponent<engine::Rigidbody>();
        // Without gravity the height of a shot depends on the velocity it is given, not on how
        // long it flies.
        body.useGravity = false;
        // The blade is 0.1 deep and the ball 0.5 across, so a ball that covers more than about 0.6
        // in one physics step could pass the bat between two steps if it were tested at its end
        // positions alone.
        body.collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        root.AddComponent<engine::SphereCollider>().radius = 0.25f;
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        trail.widthMultiplier = 0.5f;
        GameObject& visible = Child(world, "Body", root);
        GameObject& fire = Inactive(Child(world, "Perfect Fire", root));
        // Added once the children and the trail exist, so that its references can be filled
        // straight away.
        auto& ball = root.AddComponent<game::Ball>();
        ball.isBomb = isBomb;
        ball.body = visible;
        ball._trail = trail;
        ball.perfectFire = fire;
        ball.notHittedToken = Effect("Marker");
        ball.hittedToken = Effect("Hit Marker");
        ball.lastHitToken = Effect("Last Hit Marker");
        ball.hitVfx = Effect("Hit Sparks");
        ball.targetHitParticle = Effect("Ship Hit");
        ball.smokeParticle = Effect("Smoke");
        return root;
    });
}

// The boy at hip height on the island, his thin bat across his front with its sweet spot at the
// right end, on its front face.
engine::Prefab CharacterTemplate(const engine::Prefab& ball) {
    // The boy and the bat hang side by side under the root, not one below the other; the joint and
    // the references in Boy are what tie them together. The ball template is copied into the
    // builder, so it must be complete before this function is called.
    return engine::Prefab("Test Character", [ball](World& world) -> GameObject& {
        GameObject& root = world.scene().CreateGameObject("Test Character");
        GameObject& boyObject = Child(world, "Boy", root);
        boyObject.tag = "Boy";
        auto& boyBody = boyObject.AddComponent<engine::Rigidbody>();
        boyBody.useGravity = false;
        // The body is not kinematic, so it takes part in collisions, but with all axes frozen a
        // ball that hits the boy cannot push or tip him.
        boyBody.constraints = engine::RigidbodyConstraints::FreezeAll;
        auto& capsule = boyObject.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        auto& look = boyObject.AddComponent<engine::MeshRenderer>();
        look.material().color = engine::colors::White;

        GameObject& batRoot = Child(world, "Bat Root", root);
        GameObject& bat = Child(world, "Bat", batRoot, {0, 0, 1.2f});
        bat.tag = "Bit";
        auto& batBody = bat.AddComponent<engine::Rigidbody>();
        // A kinematic bat moves as it is told and is not knocked back by the balls it meets.
        batBody.isKinematic = true;
        batBody.useGravity = false;
        auto& blade = bat.AddComponent<engine::BoxCollider>();
        blade.size = {2.4f, 0.8f, 0.1f};
        // A second collider on the same object, off from the start. It is handed to Boy in a field
        // of its own and left out of bitColliders, so the two can be switched separately.
        auto& deathCollider = bat.AddComponent<engine::BoxCollider>();
        deathCollider.size = {0.2f, 0.2f, 0.2f};
        deathCollider.enabled = false;
        auto& joint = bat.AddComponent<engine::CharacterJoint>();
        joint.connectedBody = boyBody;
        // In the bat's space the box covers x from 0.4 to 1.2, ending level with the blade's right
        // end (half of 2.4), and z from 0.05 to 0.55, beginning exactly at the blade's front face
        // (half of 0.1). Changing the blade's size means moving this box too.
        GameObject& sweetSpot = Child(world, "Sweet Spot", bat, {0.8f, 0, 0.3f});
        auto& trigger = sweetSpot.AddComponent<engine::BoxCollider>();
        // A trigger reports the overlap without deflecting the ball, so the bounce itself still
        // comes from the blade behind it.
        trigger.isTrigger = true;
        trigger.size = {0.8f, 0.8f, 0.5f};
        sweetSpot.AddComponent<game::PerfectPart>();
        GameObject& streak = Child(world, "Perfect", bat);
        auto& perfect = streak.AddComponent<game::Perfect>();
        perfect.perfectParticle = Effect("Perfect Burst");
        perfect.notPerfectParticle = Effect("Streak Lost Burst");

        auto& boy = boyObject.AddComponent<game::Boy>();
        boy.bitRigidbody = batBody;
        boy.bitColliders = {engine::Ref<engine::Collider>(blade)};
        boy.bitDeathCollider = deathCollider;
        boy.perfect = perfect;
        boy.allBoyParts = {engine::Ref<engine::MeshRenderer>(look)};
        boy.myBall = ball;
        boy.stackJoint = joint;
        boy.bitTransform = bat.transform();
        return root;
    });
}

// The ship is placed relative to its zone and is inactive before any component is added. With the
// zone at the origin and x = 8, the ship stands at (8, 0, 30) and its cannon at (8, 2, 28.5), a
// little towards the boy.
GameObject& Ship(World& world, GameObject& zone, const std::string& name, float x) {
    GameObject& ship = Inactive(Child(world, name, zone, {x, 0, 30}));
    auto& body = ship.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.constraints = engine::RigidbodyConstraints::FreezeAll;
    GameObject& cannon = Child(world, "Cannon", ship, {0, 2, -1.5f});
    auto& target = ship.AddComponent<game::Target>();
    target._rigidbody = body;
    target.ballSpawnPositions = {cannon.transform()};
    // Target keeps its masts and fires in separate fields, not arrays. These pointer tables let
    // one loop fill them, pairing mast 1 with fire 1 and so on.
    engine::Ref<GameObject>* masts[] = {&target.mast1, &target.mast2, &target.mast3};
    engine::Ref<GameObject>* fires[] = {&target.burnFire1, &target.burnFire2, &target.burnFire3};
    for (int i = 0; i < 3; ++i) {
        GameObject& mast = Child(world, "Mast " + std::to_string(i + 1), ship, {0, 3, 0});
        // With its collider off and its body kinematic, a mast neither stops a ball nor falls
        // until something changes that.
        mast.AddComponent<engine::BoxCollider>().enabled = false;
        mast.AddComponent<engine::Rigidbody>().isKinematic = true;
        *masts[i] = mast;
        *fires[i] = Inactive(Child(world, "Fire " + std::to_string(i + 1), ship));
    }
    return ship;
}

// The targets are stored in the order of shipXs. The list needs at least one entry, because
// StartLevel reads the zone's last target.
GameObject& Zone(World& world, GameObject& level, const std::string& name, const Vector3& at,
                 const std::vector<float>& shipXs) {
    GameObject& zoneObject = Child(world, name, level, at);
    auto& zone = zoneObject.AddComponent<game::PlayZone>();
    zone.riseFromWater = false;
    for (std::size_t i = 0; i < shipXs.size(); ++i) {
        GameObject& ship = Ship(world, zoneObject, name + " Ship " + std::to_string(i), shipXs[i]);
        zone.targets.push_back(ship.GetComponent<game::Target>());
    }
    return zoneObject;
}

}  // namespace

// Adds one entry per activation, so the length of the list also tells how often the screen was
// switched on. The scene must hold a GameData, as the result of the search is used unchecked.
void GameOverProbe::OnEnable() {
    reasonsSeen.push_back(FindObjectOfType<game::GameData>()->ReasonPlayerDied());
}

// The ball template comes before the character's, which takes a copy of it; the other way round
// the boy would be given an empty ball template.
BallsTest::BallsTest() {
    ballPrefab_ = BallTemplate("Test Ball", false);
    bombPrefab_ = BallTemplate("Test Bomb", true);
    characterPrefab_ = CharacterTemplate(ballPrefab_);
    scene().Build([&] {
        engine::Scene& s = scene();
        auto& data = s.CreateGameObject("GameData").AddComponent<game::GameData>();
        data_ = data;
        data.DEBUG_noUI = true;
        data.arrivalTimer = 0.1f;
        data.needBallsToPass = 1000;
        // No bombs or sequences unless a test asks for them.
        data.firstBombSpawn = false;
        data.bombSpawnChance = 0;
        data.firstSeqeantialShot = false;
        data.sequentialShotChance = 0;
        data.ballPrefab = ballPrefab_;
        data.bombPrefab = bombPrefab_;
        data.DEBUG_ballPrefabsList = {ballPrefab_};
        // All eight entries are the same character, so whichever one the game picks, the tests get
        // the boy they know.
        data.inGamePlayers.assign(8, characterPrefab_);
        data.inGamePlayersRounded = data.inGamePlayers;
        data.waterSplashes = Effect("Splash");

        GameObject& coreObject = s.CreateGameObject("GameCore");
        auto& core = coreObject.AddComponent<game::GameCore>();
        // The tests drive the round; its first frame would set up a scene of its own.
        core.enabled = false;
        // Inactive before the probe is added, so the probe's list stays empty until this object is
        // switched on through failedUI.
        GameObject& failed = Inactive(s.CreateGameObject("Failed UI"));
        probe_ = failed.AddComponent<GameOverProbe>();
        core.failedUI = failed;
        s.CreateGameObject("GameInput").AddComponent<game::GameInput>().enabled = false;

        GameObject& camera = s.CreateGameObject("Main Camera");
        camera.tag = engine::Camera::kMainCameraTag;
        camera.transform().SetPosition({0, 8, -10});
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<engine::AudioListener>();
        camera.AddComponent<game::GameCamera>().lookAtObj =
            Child(world(), "Camera Look", camera).transform();

        GameObject& canvas = s.CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        auto& settings = Child(world(), "Settings", canvas).AddComponent<game::SettingsUI>();
        settings.mainSettingsTab = Child(world(), "Main Settings Tab", canvas);
        settings.settingsTab = Child(world(), "Settings Tab", canvas);
        auto& gameOver = Child(world(), "Game Over", canvas).AddComponent<game::GameOverUI>();
        gameOver.gameOverTab = Inactive(Child(world(), "Game Over Tab", canvas));
        gameOver.continueTab = Inactive(Child(world(), "Continue Tab", canvas));
        GameObject& perfects = Child(world(), "Perfects", canvas);
        perfects.AddComponent<engine::RectTransform>();
        auto& perfectScoring = perfects.AddComponent<game::PerfectScoringUI>();
        perfectScoring.perfectTab = Child(world(), "Perfect Tab", perfects);
        perfectScoring.perfectParent = Child(world(), "Perfect Labels", perfects).transform();
        perfectScoring.scoreParent = Child(world(), "Score Labels", perfects).transform();
        auto& ui = canvas.AddComponent<game::GameUI>();
        ui.settingsUI = settings;
        ui.gameOverUI = gameOver;
        ui.perfectScoringUI = perfectScoring;

        auto& spawner = s.CreateGameObject("BallSpawner").AddComponent<game::BallSpawner>();
        // PlaceBall puts its balls under this same parent, so balls placed by hand sit beside
        // those of the spawner.
        spawner.ballParent = s.CreateGameObject("Balls").transform();
        spawner_ = spawner;
        data.ballSpawner = spawner;

        auto& audio = s.CreateGameObject("AudioManager").AddComponent<game::AudioManager>();
        // The names given to the clips here are the keys for SoundCount: SoundCount("bat hit")
        // counts the plays of this one.
        audio.bitHits = {NamedClip("bat hit")};
        audio.maleHurts = {NamedClip("hurt")};
        audio.targetAttack = {NamedClip("ship fires")};
        audio.targetHit = {NamedClip("ship hit")};
        audio.bombExplosion = NamedClip("explosion");
        audio.perfect = NamedClip("perfect");
        audio.tap = NamedClip("tap");
        data.audioManager = audio;

        s.CreateGameObject("AdsManager").AddComponent<game::Admob>();
    });
}

// The builder copies the shape and the ball template and does not capture the fixture. Zone needs,
// hit counts, play zones and player points are parallel lists indexed by zone; the first two have
// two entries even when there is one zone.
engine::Prefab BallsTest::LevelPrefab(const TestLevelShape& shape) {
    engine::Prefab ball = ballPrefab_;
    return engine::Prefab("Test Level", [shape, ball](World& world) -> GameObject& {
        GameObject& root = world.scene().CreateGameObject("Test Level");
        auto& level = root.AddComponent<game::Level>();
        level.finalZone = shape.finalZone;
        level.ball = ball;
        level.zoneNeedBallsToHit = {static_cast<float>(shape.need), static_cast<float>(shape.need)};
        level.zoneBallsHitted = {0, 0};
        level.playZones = {Zone(world, root, "Zone 0", {}, shape.shipXs)};
        level.playerPos = {Child(world, "Player Point 0", root, {0, 1, 0}).transform()};
        level.onboardingBallSpawnPoint =
            Child(world, "Onboarding Spawn Point", root, {0, 1.5f, 25}).transform();
        // The second stretch repeats the first 60 units further on: the boy's point is at z 60,
        // its single ship at z 90, and the bridge lies midway between the two player points at z
        // 30. Zone and bridge start inactive. Any finalZone above 1 builds just this one extra
        // zone, so 2 is the largest value that fits.
        if (shape.finalZone > 1) {
            level.playZones.push_back(Inactive(Zone(world, root, "Zone 1", {0, 0, 60}, {0})));
            level.playerPos.push_back(Child(world, "Player Point 1", root, {0, 1, 60}).transform());
            GameObject& bridgeObject = Inactive(Child(world, "Bridge 0", root, {0, 0, 30}));
            auto& bridge = bridgeObject.AddComponent<game::Bridge>();
            bridge.bridgePartOne = Child(world, "Half 1", bridgeObject).transform();
            bridge.bridgePartTwo = Child(world, "Half 2", bridgeObject).transform();
            level.bridges = {bridgeObject};
        }
        return root;
    });
}

// The level number and the onboarding flag are written before the level is instantiated, so its
// start-up code already finds them. The need is written again afterwards, before the first frame
// is stepped.
void BallsTest::StartLevel(const TestLevelShape& shape) {
    data().SetLevel(shape.level);
    data().isOnBoardingLevel = shape.onboarding;
    game::Level& level = *scene().Instantiate(LevelPrefab(shape)).GetComponent<game::Level>();
    // Above the easy levels the level scales the need; the test's count holds.
    level.zoneNeedBallsToHit = {static_cast<float>(shape.need), static_cast<float>(shape.need)};
    StepUntil(
        [&] { return data().targetsReadyToShot && zone().Targets().back()->NeedHitsToDie() > 0; },
        "the ships are in place with their hits");
}

game::Level& BallsTest::level() {
    return *data().CurrentLevel();
}

game::PlayZone& BallsTest::zone() {
    return *level().CurrentPlayZone();
}

game::Boy& BallsTest::boy() {
    return *data().Boy();
}

// Walks every zone of the level, including one that is still inactive, in zone order: with the
// default three ships and a second zone, index 3 is the far ship. Empty references are skipped, so
// later indices can shift.
std::vector<game::Target*> BallsTest::ships() {
    std::vector<game::Target*> all;
    for (const auto& zoneObject : level().playZones) {
        for (const auto& ship : zoneObject->GetComponent<game::PlayZone>()->targets) {
            if (ship) all.push_back(ship.Get());
        }
    }
    return all;
}

// Ship() gives one cannon per ship; for a target with none, at(0) throws instead of reading past
// the end.
engine::Transform& BallsTest::cannonOf(game::Target& ship) {
    return *ship.ballSpawnPositions.at(0);
}

engine::Rigidbody& BallsTest::batBody() {
    return *boy().bitRigidbody;
}

// The cast is to a reference, so a world running on a different audio backend throws std::bad_cast
// here and does not pass as a count of zero.
int BallsTest::SoundCount(const std::string& clip) {
    return dynamic_cast<engine::NullAudioBackend&>(world().Service<engine::AudioSystem>().backend())
        .CountOf(clip);
}

// AtBoy needs a started level, because the push is given the boy's current height; None makes no
// use of the boy.
game::Ball& BallsTest::PlaceBall(const Vector3& position, Launch launch, bool bomb) {
    game::Ball& ball = *scene()
                            .Instantiate(bomb ? bombPrefab_ : ballPrefab_, position,
                                         engine::Quaternion(), spawner().ballParent.Get())
                            .GetComponent<game::Ball>();
    if (launch == Launch::AtBoy) ball.StartPushFromTarget(boy().transform().position().y);
    return ball;
}

// The velocity is set first, so the bounce finds the ball already flying the way the test wants.
void BallsTest::BatWith(game::Ball& ball, const Vector3& velocity) {
    ball._rigidbody->SetVelocity(velocity);
    ball.BounceStrongTargetMode();
}

// ASSERT_TRUE needs a void function and returns from this one alone. After a timeout the test is
// marked as failed, but its next lines still run unless it checks HasFatalFailure itself.
void BallsTest::StepUntil(const std::function<bool()>& done, const char* what, float maxSeconds) {
    ASSERT_TRUE(sim().StepUntil(done, maxSeconds)) << "never happened: " << what;
}

}  // namespace balls_test
