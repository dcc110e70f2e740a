/*
 * Puts together the objects and components of the game scene in code. BuildScene first sets the
 * cohort and the physics rules on the world, then creates the objects inside a single Build call.
 * GameData is the hub: it is tuned and given its templates first, then receives references to the
 * ball spawner, audio manager and power-ups manager as each is made. GameCore and GameInput are
 * held as references until the end, where BuildCanvas takes them.
 */
#include "content/BuildScene.h"

#include "content/Layers.h"
#include "content/Modeling.h"
#include "content/PowerUps.h"
#include "content/Sounds.h"
#include "content/Templates.h"
#include "content/Theme.h"
#include "content/Tuning.h"
#include "content/ui/BuildCanvas.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallSpawner.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/player/PowerUpsManager.h"
#include "game/services/Admob.h"
#include "game/services/NoAdsPurchase.h"
#include "game/services/Vibrator.h"
#include "sdk/publisher/PublisherSdk.h"

namespace content {

namespace {

// The sun and the sky until the first level brings its own.
void BuildLight(engine::World& world) {
    // Sun and environment are both filled from this one theme, so the first light matches the
    // first sky.
    const Theme& day = themes::Day();
    engine::GameObject& sun = modeling::Node(world, "Sun", nullptr, {}, day.sunAngles);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = day.sunColor;
    light.intensity = day.sunIntensity;
    light.shadowStrength = day.shadowStrength;
    auto& settings =
        modeling::Node(world, "Environment", nullptr).AddComponent<engine::RenderSettings>();
    // The cast assigns just the RenderEnvironment base of the component, so whatever
    // RenderSettings holds beyond it stays untouched.
    static_cast<engine::RenderEnvironment&>(settings) = day.environment;
}

void BuildCamera(engine::World& world) {
    engine::GameObject& object = modeling::Node(world, "Main Camera", nullptr);
    object.tag = engine::Camera::kMainCameraTag;
    auto& camera = object.AddComponent<engine::Camera>();
    object.AddComponent<engine::AudioListener>();
    auto& gameCamera = object.AddComponent<game::GameCamera>();
    // Rides on the camera, so aiming it at the last ship gives the camera's own look-at turn.
    gameCamera.lookAtObj = modeling::Node(world, "Look At", &object.transform()).transform();
    tuning::TuneCamera(gameCamera, camera);
}

}  // namespace

void BuildScene(engine::World& world, const SceneOptions& options) {
    // Done before the scene is built, so components that wake with the batch already find the
    // cohort, the layer collisions and the bounce threshold in place.
    world.Service<sdk::PublisherSdk>().SetPlayerCohort(options.cohort);
    layers::ConfigureCollisions(world.physics());
    world.physics().SetBounceThreshold(tuning::physics::kBounceThreshold);
    world.scene().Build([&] {
        BuildLight(world);

        auto& data = modeling::Node(world, "GameData", nullptr).AddComponent<game::GameData>();
        tuning::TuneGameData(data);
        AssignTemplates(data);
        // The same value the publisher SDK was given above, so the two start out with one cohort.
        data.myCohort = options.cohort;

        BuildCamera(world);
        auto& core = modeling::Node(world, "GameCore", nullptr).AddComponent<game::GameCore>();
        auto& input = modeling::Node(world, "GameInput", nullptr).AddComponent<game::GameInput>();

        auto& spawner =
            modeling::Node(world, "BallSpawner", nullptr).AddComponent<game::BallSpawner>();
        // Balls get a node of their own, created without a parent, rather than the spawner's
        // transform.
        spawner.ballParent = modeling::Node(world, "Balls", nullptr).transform();
        // Handed to GameData inside the batch, so the reference is set before any component wakes.
        data.ballSpawner = spawner;

        auto& audio =
            modeling::Node(world, "AudioManager", nullptr).AddComponent<game::AudioManager>();
        AssignSounds(audio);
        data.audioManager = audio;

        engine::GameObject& adsManager = modeling::Node(world, "AdsManager", nullptr);
        auto& admob = adsManager.AddComponent<game::Admob>();
        tuning::TuneAds(admob);
        // A video watched to the end brings the boy back; one closed early restarts the level.
        engine::Ref<game::GameCore> round = &core;
        // The lambda keeps its own copy of the Ref, since it can be called after this function's
        // locals are gone. Capturing `round` by reference would leave it dangling.
        admob.onRewardedVideoClosed = [round](bool watched) {
            round->RewardedReviveWatched(watched);
        };
        // Sits on the same object as Admob, so either can find the other with GetComponent.
        adsManager.AddComponent<game::NoAdsPurchase>();

        auto& powerUps =
            modeling::Node(world, "PowerUpsManager", nullptr).AddComponent<game::PowerUpsManager>();
        SetUpPowerUps(powerUps);
        data.powerUpsManager = powerUps;
        // Its pulses keep their defaults.
        modeling::Node(world, "Vibrator", nullptr).AddComponent<game::Vibrator>();

        // The interface last: its canvas holds GameUI and every panel, whose buttons call the
        // singletons above.
        BuildCanvas(world, input, core);
    });
}

}  // namespace content
