/*
 * Builds a small scene in code for tests of the boy, his bat and the camera, with templates for a
 * character, a level and a ball. The constructor creates the managers, links them through the game
 * data and marks the round as in play; StartLevel then brings in the level and steps the frame
 * after which a boy can be used. Accessors look objects up from the current data each time, so
 * they follow a replaced boy or level, but the boy's need StartLevel first. The counting helpers
 * observe sounds and spawned objects by name.
 */
#include "tests/game/player/PlayerTest.h"

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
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
#include "game/ui/FlashUI.h"
#include "game/ui/GameUI.h"
#include "game/world/Level.h"
#include "tests/support/NamedClips.h"
#include "tests/support/SceneBuilding.h"

namespace player_test {

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using testing_support::Child;
using testing_support::NamedClip;

// Returns the renderer so that the caller can also list it among the parts whose look the game
// changes.
engine::MeshRenderer& Look(GameObject& object, const engine::Color& color) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.material().color = color;
    return renderer;
}

// An empty object that can be recognised by name, standing in for an effect. The builder captures
// the name by value, because it runs long after this call has returned.
engine::Prefab Marker(const std::string& name) {
    return engine::Prefab(
        name, [name](World& world) -> GameObject& { return world.scene().CreateGameObject(name); });
}

engine::Material NamedMaterial(const std::string& name, const engine::Color& color) {
    engine::Material material;
    material.name = name;
    material.color = color;
    return material;
}

// The boy and the bat's root are siblings under one root. The bat is therefore not carried by the
// boy's transform but held to him by joints, as a separate body.
engine::Prefab CharacterTemplate() {
    return engine::Prefab("Test Character", [](World& world) -> GameObject& {
        GameObject& root = world.scene().CreateGameObject("Test Character");

        GameObject& boyObject = Child(world, "Boy", root);
        boyObject.tag = "Boy";
        auto& boyBody = boyObject.AddComponent<engine::Rigidbody>();
        boyBody.mass = 60.0f;
        // Fully frozen, so the pull of the bat's springs cannot shift or tip him.
        boyBody.constraints = engine::RigidbodyConstraints::FreezeAll;
        auto& capsule = boyObject.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        auto& torso = Look(boyObject, engine::ColorFromHex(0x3A7BD5));
        auto& head = Look(Child(world, "Head", boyObject, {0, 0.9f, 0}),
                          engine::ColorFromHex(0xF2C29B, 0.8f));

        // The bat hangs in front of him: its handle at his hands, 0.5 ahead of his centre.
        GameObject& batRoot = Child(world, "Bat Root", root);
        // The bat's centre lies 2.104 ahead and its handle 1.604 behind that centre, which puts
        // the handle at 2.104 - 1.604 = 0.5.
        GameObject& bat = Child(world, "Bat", batRoot, {0, 0, 2.104f});
        bat.tag = "Bit";
        auto& batBody = bat.AddComponent<engine::Rigidbody>();
        batBody.mass = 2.0f;
        batBody.angularDrag = 2.0f;
        auto& blade = bat.AddComponent<engine::BoxCollider>();
        blade.size = {0.3f, 0.3f, 3.2f};
        // A second, slimmer shape on the same body. It starts disabled, so that at first only the
        // blade collides.
        auto& deathCollider = bat.AddComponent<engine::BoxCollider>();
        deathCollider.size = {0.2f, 0.2f, 3.2f};
        deathCollider.enabled = false;
        auto& bladeLook = Look(bat, engine::ColorFromHex(0x8B5A2B));
        // Two springs tie the bat to the boy, one at the handle and one at its centre, each with
        // its own strength. The anchors are in the bat's own space.
        for (auto [anchor, spring] : {std::pair{Vector3(0, 0, -1.604f), kHandleSpring},
                                      std::pair{Vector3(0, 0, 0), kMiddleSpring}}) {
            auto& joint = bat.AddComponent<engine::SpringJoint>();
            joint.connectedBody = boyBody;
            joint.anchor = anchor;
            joint.spring = spring;
            joint.damper = 10.0f;
            joint.tolerance = kSpringTolerance;
        }
        // The joint sits on the boy and names one point twice: 0.5 ahead in his space and -1.604
        // in the bat's. As both give the same place, the grip starts without any offset to pull
        // together.
        auto& grip = boyObject.AddComponent<engine::CharacterJoint>();
        grip.connectedBody = batBody;
        grip.anchor = {0, 0, 0.5f};
        // Switched off so that the connected anchor given below is used as it stands.
        grip.autoConfigureConnectedAnchor = false;
        grip.connectedAnchor = {0, 0, -1.604f};

        // The sweet spot: the outer third, reaching above the blade.
        GameObject& sweetSpot = Child(world, "Sweet Spot", bat, {0, 0.3f, 1.07f});
        // Along the bat it reaches from 1.07 - 0.535 = 0.535 to 1.605, while the blade ends at
        // 1.6. Upwards it reaches 0.3 + 0.5 = 0.8, well over the blade's top at 0.15.
        auto& trigger = sweetSpot.AddComponent<engine::BoxCollider>();
        // A trigger reports the overlap without pushing the ball, so the blade alone decides the
        // bounce.
        trigger.isTrigger = true;
        trigger.size = {0.6f, 1.0f, 1.07f};
        sweetSpot.AddComponent<game::PerfectPart>();

        GameObject& streakObject = Child(world, "Perfect", bat);
        auto& perfect = streakObject.AddComponent<game::Perfect>();
        // The blade's renderer is the part whose look shows the streak, so it is listed with the
        // two materials to choose from.
        perfect.perfectParts = {engine::Ref<engine::MeshRenderer>(bladeLook)};
        perfect.normal = NamedMaterial("normal", engine::ColorFromHex(0x8B5A2B));
        perfect.perfect = NamedMaterial("perfect", engine::ColorFromHex(0xFFD700));
        // Pointers to the four separate lists, so that one loop can give each stage a single
        // object of its own.
        std::vector<engine::Ref<GameObject>>* stages[] = {&perfect.stage1, &perfect.stage2,
                                                          &perfect.stage3, &perfect.stage4};
        for (int i = 0; i < 4; ++i) {
            *stages[i] = {Child(world, "Stage " + std::to_string(i + 1), streakObject)};
        }
        // The two bursts carry different names, which is what lets BurstCount tell a perfect hit
        // from a lost streak.
        perfect.perfectParticle = Marker(kPerfectBurst);
        perfect.notPerfectParticle = Marker(kLostStreakBurst);

        // Added after everything it refers to, so each of its references can be filled at once.
        auto& boy = boyObject.AddComponent<game::Boy>();
        boy.bitRigidbody = batBody;
        boy.bitColliders = {engine::Ref<engine::Collider>(blade)};
        boy.bitDeathCollider = deathCollider;
        boy.perfect = perfect;
        boy.allBoyParts = {engine::Ref<engine::MeshRenderer>(torso),
                           engine::Ref<engine::MeshRenderer>(head)};
        boy.stackJoint = grip;
        boy.bitTransform = bat.transform();
        return root;
    });
}

// Two player points and nothing else: the boy's walk and the clones need no ships.
engine::Prefab LevelTemplate() {
    // The two points are listed in walking order: where the boy begins and where he goes next.
    return engine::Prefab("Test Level", [](World& world) -> GameObject& {
        GameObject& root = world.scene().CreateGameObject("Test Level");
        auto& level = root.AddComponent<game::Level>();
        level.playerPos = {Child(world, "Player Point 0", root, kFirstPlayerPoint).transform(),
                           Child(world, "Player Point 1", root, kNextPlayerPoint).transform()};
        return root;
    });
}

engine::Prefab BallTemplate() {
    return engine::Prefab("Test Ball", [](World& world) -> GameObject& {
        GameObject& root = world.scene().CreateGameObject("Test Ball");
        root.tag = "Ball";
        auto& body = root.AddComponent<engine::Rigidbody>();
        // Kinematic, so a placed ball neither falls nor is pushed away before the test sets it
        // going.
        body.isKinematic = true;
        root.AddComponent<engine::SphereCollider>().radius = 0.2f;
        auto& ball = root.AddComponent<game::Ball>();
        ball.body = Child(world, "Body", root);
        return root;
    });
}

}  // namespace

// Everything is created and linked inside one Build call; the state of the round is set only
// afterwards, on the finished data object.
PlayerTest::PlayerTest() {
    levelPrefab_ = LevelTemplate();
    ballPrefab_ = BallTemplate();
    scene().Build([&] {
        engine::Scene& s = scene();
        auto& data = s.CreateGameObject("GameData").AddComponent<game::GameData>();
        data_ = data;
        data.DEBUG_noUI = true;
        // Eight entries of the same character, so any index from 0 to 7 chosen by the profile
        // yields the same boy. The rounded list is a copy for the same reason.
        data.inGamePlayers.assign(8, CharacterTemplate());
        data.inGamePlayersRounded = data.inGamePlayers;
        data.hurricaneVfx = Marker("Hurricane");

        auto& core = s.CreateGameObject("GameCore").AddComponent<game::GameCore>();
        // The tests drive the round; its first frame would set up a scene of its own.
        core.enabled = false;
        core_ = core;
        // Disabled like the controller, leaving the test in charge of what happens in a frame.
        s.CreateGameObject("GameInput").AddComponent<game::GameInput>().enabled = false;

        GameObject& cameraObject = s.CreateGameObject("Main Camera");
        // The tag marks this camera as the main one.
        cameraObject.tag = engine::Camera::kMainCameraTag;
        cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<engine::AudioListener>();
        auto& camera = cameraObject.AddComponent<game::GameCamera>();
        // The framings come from named constants, so that tests can compare the camera with the
        // same values.
        camera.startPosition = kStartPosition;
        camera.bridgePosition = kBridgePosition;
        camera.startRotation = kStartRotation;
        camera.bridgeRotation = kBridgeRotation;
        camera.deathRotation = kDeathRotation;
        camera.ballFollowPosition = {0, 1, -3};
        camera.lookAtObj = Child(world(), "Look At", cameraObject).transform();
        camera_ = camera;

        GameObject& canvas = s.CreateGameObject("Canvas");
        auto& flash = canvas.AddComponent<game::FlashUI>();
        flash.flash = Child(world(), "Flash", canvas);
        // Starts hidden, so that a flash shows as a change.
        flash.flash->SetActive(false);
        canvas.AddComponent<game::GameUI>().flashUI = flash;

        auto& spawner = s.CreateGameObject("BallSpawner").AddComponent<game::BallSpawner>();
        spawner_ = spawner;
        // The data object is where the spawner and the audio manager are looked up, so both are
        // registered there.
        data.ballSpawner = spawner;

        auto& audio = s.CreateGameObject("AudioManager").AddComponent<game::AudioManager>();
        // Lists with a single clip leave nothing to chance: whichever entry is picked, the sound
        // has a known name to count.
        audio.maleHurts = {NamedClip("hurt")};
        audio.targetHit = {NamedClip("ship hit")};
        audio.powerUp = NamedClip("power up");
        audio.powerUpOver = NamedClip("power up over");
        data.audioManager = audio;

        s.CreateGameObject("AdsManager").AddComponent<game::Admob>();
    });
    // A normal level rather than the onboarding one, with play already on, since no controller or
    // button will start it here.
    data().SetLevel(2);
    data().isOnBoardingLevel = false;
    data().boyIsPlaying = true;
}

// Steps one frame after creating the level, so that its start-up has run and the boy is there to
// return. Tests call it before using boy(), level() or the helpers built on them.
game::Boy& PlayerTest::StartLevel() {
    scene().Instantiate(levelPrefab_);
    sim().StepFrames(1);
    return boy();
}

// The lens and the game's camera script sit on the same object, so one is reached from the other.
engine::Camera& PlayerTest::cameraLens() {
    return *camera_->GetComponent<engine::Camera>();
}

game::Level& PlayerTest::level() {
    return *data().CurrentLevel();
}

game::Boy& PlayerTest::boy() {
    return *data().Boy();
}

engine::Rigidbody& PlayerTest::boyBody() {
    return *boy().GetComponent<engine::Rigidbody>();
}

// Goes through the boy's own reference, so it gives the bat that he is actually holding.
engine::Rigidbody& PlayerTest::batBody() {
    return *boy().bitRigidbody;
}

game::Perfect& PlayerTest::streak() {
    return *boy().perfect;
}

// Found by its component below the bat rather than by name or by its place in the hierarchy.
engine::Transform& PlayerTest::sweetSpot() {
    return batBody().GetComponentInChildren<game::PerfectPart>()->transform();
}

// The tag also serves as the object's name. The box is one unit wide, so its faces lie 0.5 to
// either side of the position along x, and as a trigger it reports a touch without blocking.
engine::BoxCollider& PlayerTest::Border(const std::string& tag, const Vector3& position) {
    GameObject& border = sim().Create(tag, position);
    border.tag = tag;
    auto& trigger = border.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {1, 4, 4};
    return trigger;
}

// Creates the ball directly from the template instead of asking the spawner, so it appears exactly
// where the test wants it.
game::Ball& PlayerTest::PlaceBall(const Vector3& position) {
    return *scene()
                .Instantiate(ballPrefab_, position, engine::Quaternion())
                .GetComponent<game::Ball>();
}

int PlayerTest::SoundCount(const std::string& clip) {
    // A cast to a reference throws if the backend is of another type, so a wrong set-up fails here
    // instead of counting nothing.
    return dynamic_cast<engine::NullAudioBackend&>(world().Service<engine::AudioSystem>().backend())
        .CountOf(clip);
}

// Looks only at direct children of the streak object, so a burst placed elsewhere is not counted.
int PlayerTest::BurstCount(const std::string& name) {
    int count = 0;
    for (const engine::Transform* child : streak().transform().children()) {
        // The alive check leaves out objects already destroyed but still listed among the
        // children.
        if (child->gameObject().alive() && child->gameObject().name == name) ++count;
    }
    return count;
}

int PlayerTest::LiveObjectsNamed(const std::string& name) {
    int count = 0;
    // Every object has a transform, so searching for transforms reaches objects of any kind,
    // wherever they hang in the hierarchy.
    for (const auto& object : scene().FindObjectsOfType<engine::Transform>()) {
        if (object->gameObject().name == name) ++count;
    }
    return count;
}

}  // namespace player_test
