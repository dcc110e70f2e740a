#include "content/Tuning.h"

#include "content/Island.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallSpawner.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/player/PowerUpsManager.h"
#include "game/services/Admob.h"
#include "game/services/Vibrator.h"

namespace content::tuning {

void TuneGameData(game::GameData& data) {
    // Round state as a fresh scene holds it; the round controller takes over from here.
    data.boyCurrentLifes = 3;         // refilled from BoyBasicLifes at every set-up anyway
    data.boyIsAlive = true;           // the boy stands when the scene opens
    data.boyIsPlaying = false;        // no round runs until the player presses play
    data.boyWasKilled = false;        // nothing has happened yet
    data.targetsReadyToShot = false;  // the ships have not sailed in yet
    data.isOnBoardingLevel = true;    // a first run opens on the onboarding level
    // Eight bat hits end the onboarding level: enough swings to find the timing, and at its half
    // speed and half rate that takes about twenty seconds, before a new player's patience goes.
    data.needBallsToPass = 8;
    data.hittedBallsInOnboarding = 0;  // no hits counted yet
    data.rewardedTimer = 30;           // s between continue offers: a video at most twice a minute

    // Difficulty: gentle easy levels, then a curve that tops out by level 50.
    data.easyLevelCap = 5;         // five easy levels teach the swing before the curve starts
    data.easyLevelCap2Stages = 3;  // levels 1-3 have two zones, so the level bar shows two stages
    // Onboarding, then levels 1-5: a slow climb. Level 5 brings the first bomb, so it steps back a
    // little from level 4 while the player learns it; a crawl (0.1) made it last three minutes.
    data.speedModifierOnEasyLevels = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.85f};
    data.rateCap1 = 2;        // shots twice as often by level 25 ...
    data.rateCap1Level = 25;  // ... half way to the cap
    data.rateCap2 = 2.5f;     // and two and a half times as often ...
    data.rateCap2Level = 50;  // ... from level 50 on, the hardest the game gets
    data.speedCap = 1.5f;     // balls fly at most half again as fast: still readable on a phone
    data.speedCapLevel = 15;  // reached when sequences start, so speed and variety share the load
    // The "HardnessExperiment" cohort climbs in steps every ten levels instead.
    data.rateABMod = {1, 1.2f, 1.4f, 1.6f, 1.8f, 2};
    data.rateABLevel = {1, 10, 20, 30, 40, 50};
    data.speedABMod = {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    data.speedABLevel = {1, 10, 20, 30, 40, 50};

    // Shots: sequences from level 15, bombs from level 5, each first one guaranteed.
    data.sequentialShotsStartLevel = 15;  // a new threat once speed has peaked
    data.firstSeqeantialShot = true;      // the first sequence comes at once, so it is learnt
    data.sequentialShotChance = 0.05f;    // one shot in twenty: a surprise, not the rhythm
    data.sequentialShotMinAmount = 3;     // three to five balls: a flurry one swing can't clear
    data.sequentialShotMaxAmount = 5;
    data.sequentialShotSpawnTimer = 0.1f;  // tight enough to read as one volley
    data.bombLevelStartSpawn = 5;          // bombs arrive on the breather level, easy to dodge
    data.firstBombSpawn = true;            // the first bomb comes at once, so it is learnt
    data.bombSpawnChance = 0.1f;           // one shot in ten: often enough to keep eyes open
    // One character unlocks at levels 1, 3, 6, 10, 15, 20 and 25: quick rewards, then spaced.
    data.skinUnlockOnLevel = {0, 1, 3, 6, 10, 15, 20, 25};

    // Balls.
    data.ballSpawnTimerMin = 0.3f;   // pauses of 0.3-1 s before the difficulty factor: a steady
    data.ballSpawnTimerMax = 1;      // beat with room to recover between swings
    data.ballStartPushForceMin = 5;  // one push strength, so a ball's flight is predictable
    data.ballStartPushForceMax = 5;
    data.ballNearBoySpeedMin = 13;  // 13-17 m/s at the boy: fast, yet visible for a good half
    data.ballNearBoySpeedMax = 17;  // second over the last stretch
    data.ballMoveDirectionCorrectionPercent = 0.1f;  // a soft homing that still looks thrown
    // Aimed 1.6 to 3 m beside the boy: inside the bat's reach and clear of his body while he
    // keeps still. A ball passing 3 m out can only meet the sweet spot; one passing closer must
    // be met early, at full reach, to count as perfect, so perfect hits take timing.
    data.ballSpawnMinWidth = 1.6f;
    data.ballSpawnMaxWidth = 3.0f;
    data.ballSpawnMissWidth = 9;           // a miss passes well clear of the island
    data.ballSpawnMissWidthChance = 0.1f;  // one in ten misses, so not every ball needs chasing
    data.ballSpawnPushVerticalOffset = 1;  // aim a metre ahead so the ball lands at the bat
    data.ballBounceWeakForceMin = 5;       // a ball off the boy drops away, not across the sea
    data.ballBounceWeakForceMax = 5;
    data.randomVectorMin = 0.5f;  // spins and shakes always have some bite ...
    data.randomVectorMax = 1;     // ... and never more than a unit per axis

    // The boy. A drag turns him two turns a second, so a flick whips the bat through a quarter
    // circle in an eighth of a second and a well-timed one meets the ball with the tip; he slides
    // slowly enough that turning toward a ball does not carry him into it.
    data.boyBasicLifes = 3;      // three balls to the body end a round
    data.boyBasicLifesLvl1 = 5;  // the first level forgives more
    data.boyMoveSpeed = 4;
    data.boyRotationSpeed = 720;
    data.boySuperSpinPowerUpMoveSpeed = 11;        // the spin sweeps the island quickly
    data.boySuperSpinPowerUpRotationSpeed = 1450;  // a blur that clears anything near
    data.boyDistanceToFall = 3;        // a clear step back at each hit, still on the sand
    data.boyDeathFallBackPower = 4;    // a knock-back that reads without leaving the screen
    data.boyStaggerTimer = 0.5f;       // short enough not to cost the next ball
    data.boyStaggerColorTimer = 0.2f;  // a flash, not a tint
    data.boyStaggerColorLerpPercent = 0.5f;
    data.boyStaggerColor = engine::ColorFromHex(0xff3b30);  // a hurt red on every character
    // Two and a half seconds over the 46 m between islands: a dash with time to steer through
    // the coins; the bridge's second leaf is down a quarter of a second before he reaches it.
    data.boyMoveToNextZoneTimer = 2.5f;
    data.boyMoveToNextZoneTimerNoRunner = 2.5f;  // the thin bridge takes as long, for fairness

    // Power-ups.
    data.powerUpTimer = 10;        // long enough to feel, short enough to miss
    data.clonesSpawnDistance = 2;  // clones stand a bat's length apart
    data.clonesScale = 0.8f;       // smaller, so the real boy stands out

    // Ships.
    data.downLength = 5;     // a sunk ship goes fully under
    data.sideRotation = 90;  // and rolls on its side
    data.deathTimer = 1;     // over a second: dramatic without holding up play
    data.arrivalTimer = 3;   // ships sail in over three seconds, a breath between zones

    // Coins on the bridges.
    data.spawnCoinsStraightTillLevel = 1;  // the first level lays an easy straight line
    data.coinSpawnNewPattern = true;       // start with the sectioned pattern
    data.coinSpawnNewPatternSectionsAmount = 4;
    data.coinSpawnNewPatternXPosSectionsAmount = 3;  // three lanes across the bridge
    data.coinSpawnNewPatternSectionCoinsAmount = 3;
    data.spawnAmountOnPartOfBridgeMin = 7;  // 7-10 coins a part: a trail worth steering for
    data.spawnAmountOnPartOfBridgeMax = 10;

    // Touch: a tenth of the screen's width counts as a drag, so a resting finger moves nothing.
    data.inputMinFingerDistanceToMove = 0.1f;

    // Debug switches: everything shown, nothing forced, as a player sees the game.
    data.DEBUG_showPlayer = true;
    data.DEBUG_showScore = true;
    data.DEBUG_showLevelBar = true;
    data.DEBUG_showPerfects = true;
    data.DEBUG_showAds = true;
    data.DEBUG_coinsOnWideBridge = true;
    data.DEBUG_thinBridge = false;
    data.DEBUG_godMode = false;
    data.DEBUG_noUI = false;
    data.DEBUG_noOnboarding = false;
    data.DEBUG_trackFinger = false;
    data.DEBUG_voxelCharacters = false;
    data.DEBUG_coverBackground = false;
    data.DEBUG_ballRate = 1;
    data.DEBUG_ballSpeed = 1;
    data.DEBUG_freezeBallRate = false;
    data.DEBUG_freezeBallSpeed = false;
    data.DEBUG_freezeEnvIndex = false;
    data.DEBUG_freezeBoyIndex = false;
    data.DEBUG_freezeBallIndex = false;
    data.DEBUG_freezeCameraRotation = false;
}

void TuneCamera(game::GameCamera& gameCamera, engine::Camera& camera) {
    // A portrait view needs a wide vertical angle to hold both the boy and the far ships.
    camera.fieldOfView = 58.0f;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 600.0f;
    // Play: behind and above the boy, looking down enough to read the bat's sweep round him
    // and far enough up to see every ship fire.
    gameCamera.startPosition = {0.0f, 7.2f, -9.8f};
    gameCamera.startRotation = {25.0f, 0.0f, 0.0f};
    // Crossing: higher and further back, so the whole bridge and the next island show.
    gameCamera.bridgePosition = {0.0f, 15.0f, -17.0f};
    gameCamera.bridgeRotation = {33.0f, 0.0f, 0.0f};
    // Game over: the view tips down onto the fallen boy.
    gameCamera.deathRotation = {40.0f, 0.0f, 0.0f};
    // The last hit: just behind and above the ball, close enough to feel its speed.
    gameCamera.ballFollowPosition = {0.0f, 2.2f, -5.5f};
    // The ride ends a ship's length short of the mast line, before the ball lands.
    gameCamera.distanceToStop = 9.0f;
    gameCamera.smoothLastHitCamTimer = 0.15f;
    // The pull-back reveals the burning ship and its neighbours, not the whole ocean.
    gameCamera.levelPassedStepBackDistance = 2.5f;
    gameCamera.levelPassedStepBackTimer = 1.2f;
    // Framing changes read as a deliberate move, not a cut.
    gameCamera.rotationChangeTimer = 0.6f;
    gameCamera.positionChangeTimer = 0.6f;
    // A hit on the boy is felt: six quick jolts.
    gameCamera.playerHitTimer = 0.05f;
    gameCamera.playerHitAmount = 5;
    gameCamera.playerHitStrength = 0.22f;
    gameCamera.missHitTimer = 0.05f;
    gameCamera.missHitAmount = 3;
    gameCamera.missHitStrength = 0.15f;
}

void TuneSpawner(game::BallSpawner& spawner) {
    // Balls come from the ships' cannons.
    spawner.isTargetMode = true;
    // Free mode (unused by the levels) would place balls at the ships' distance.
    spawner.ballSpawnDistance = 35.0f;
    // After the boy reaches a border, the next five balls come from the other side.
    spawner.ifBorderThenSpawnThisAmountToOppositeDirecton = 5;
}

void TuneAds(game::Admob& admob) {
    // The local network's units; each kind has its own, as an ad account would.
    admob.appId = "cove-app";
    admob.bannerUnitId = "cove-banner-top";
    admob.interstitialUnitId = "cove-interstitial";
    admob.rewardedUnitId = "cove-rewarded-continue";
    // The studio's privacy policy, opened from the settings panel.
    admob.privacyPolicyUrl = "https://cannonball-cove.example/privacy";
}

void TunePowerUps(game::PowerUpsManager& powerUps) {
    // Half the checks offer a pickup: a treat, not a habit; at most four misses in a row.
    powerUps.spawnChance = 0.5f;
    powerUps.powerUpNotSpawnedMaxCount = 4;
    // Each kind arrives once the player has settled into the one before.
    powerUps.superBitPowerUpStartSpawnLevel = 6;
    powerUps.superSpinPowerUpStartSpawnLevel = 13;
    powerUps.clonesPowerUpStartSpawnLevel = 18;
    powerUps.mixingPowerUps = 24;
    // Close enough to the boy to be in view (the camera frames about 3.5 m either side of him)
    // and within his slide from any place he may stand (about 5.5 m either side of the middle).
    powerUps.spawnDistanceMin = 2.0f;
    powerUps.spawnDistanceMax = 3.5f;
    // At his hips, where his body and his bat pass.
    powerUps.spawnYPos = island::kTop + island::kStandHeight;
    // A step ahead of his line, where the bat hangs: in full view beyond him, not under the
    // camera, and a slide toward it sweeps the bat through it.
    powerUps.spawnZPosModifier = -1.5f;
}

void TuneSounds(game::AudioManager& audio) {
    // The fanfare waits for the level-passed flash to fade, so the two do not land as one.
    audio.levelPassedDelay = 0.4f;
    // A brisk step: about three a second as the boy hurries over the bridge.
    audio.footstepPause = 0.32f;
    // One woosh per swing: the clip lasts 0.3 s, so a quicker repeat would pile them up.
    audio.wooshDelay = 0.3f;
    // Measured over autoplayed drags from level 15: a bat held still or carried by a slide
    // moves its tip under 10 m/s, a real swing 20 to 100 m/s. Only the swings are heard.
    audio.wooshTipSpeed = 20.0f;
    // The walk and the swings are heard under the game's hits and shots, never over them.
    audio.footstepVolume = 0.4f;
    audio.wooshVolume = 0.5f;
}

void TuneVibrator(game::Vibrator& vibrator) {
    // Felt in order of weight: a batted ball is a tick a player can keep up with at the
    // fastest rate of fire (about 0.4 s apart), a perfect hit a firmer knock, a hurt a jolt
    // and a bomb a long full rumble, the one moment that ends a round.
    vibrator.battedBall = {20, 0.3f};
    vibrator.perfectHit = {35, 0.55f};
    vibrator.hurt = {80, 0.8f};
    vibrator.bomb = {200, 1.0f};
}

}  // namespace content::tuning
