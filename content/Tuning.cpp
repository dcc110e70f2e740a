#include "content/Tuning.h"

#include "content/Island.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/player/PowerUpsManager.h"
#include "game/services/Admob.h"

namespace content::tuning {

void TuneGameData(game::GameData& data) {
    // Eight bat hits end the onboarding level: enough swings to find the timing, and at its half
    // speed and half rate that takes about twenty seconds, before a new player's patience goes.
    data.needBallsToPass = 8;

    // Difficulty: gentle easy levels, then a curve that tops out by level 50.
    // Onboarding, then levels 1-5: a slow climb. Level 5 brings the first bomb, so it steps back a
    // little from level 4 while the player learns it; a crawl (0.1) made it last three minutes.
    // Levels 2 and 3 go a little slower than level 1, as they take the three lives of every later
    // level: at 0.7 and 0.8 random drags passed only 70-75 % of level 3's first rounds on seeds the
    // tuning never saw, where a new player should pass, and at 0.6 and 0.65 level 2 still lost one
    // in seven. The slower pace also brings level 3's length nearer to level 4's, which was a
    // quarter longer.
    data.speedModifierOnEasyLevels = {0.5f, 0.6f, 0.55f, 0.55f, 0.9f, 0.85f};
    // Shots 2.2 times as often by level 25: random drags passed a third of the levels in the
    // twenties at 2, and must fade to under a third by level 30.
    data.rateCap1 = 2.2f;
    // Shots three times as often from level 50 (at two and a half, random drags passed half the
    // late levels).
    data.rateCap2 = 3;

    // Shots: sequences from level 15, bombs from level 5, each first one guaranteed.
    // One shot in sixty-six: a surprise, not the rhythm. Its balls fly at the boy's middle, where
    // a bat left resting ahead of him meets them by itself: at one in twenty, a boy who never
    // moved passed up to a quarter of the levels from level 15 on, at one in forty still one
    // level in twenty here and there.
    data.sequentialShotChance = 0.015f;

    // Balls.
    // Aimed 0.7 to 3.5 m beside the boy: every ball must be met. Closer than about half a
    // metre the bat resting ahead of him meets it by itself, so a player who does nothing would
    // score; from 0.6 m it passes the bat's edge and strikes his body, out to 3.5 m it needs a
    // full stretch of the bat. A boy who never moves is still hit; from 0.7 rather than 0.6 one
    // who drags at random turns into fewer of them, part of what brought his first rounds at
    // levels 2 and 3 to 80 % and more.
    data.ballSpawnMinWidth = 0.7f;
    data.ballSpawnMaxWidth = 3.5f;

    // The boy. A drag turns him two turns a second, so a flick whips the bat through a quarter
    // circle in an eighth of a second and a well-timed one meets the ball with the tip; he slides
    // slowly enough that turning toward a ball does not carry him into it.
    data.boyMoveSpeed = 4;
    data.boyRotationSpeed = 720;
    data.boyStaggerColor = engine::ColorFromHex(0xff3b30);  // a hurt red on every character

    // Ships.
    data.arrivalTimer = 2;  // ships sail in over two seconds: a breath between zones, not a wait

    // Power-ups last four seconds of play: a boost, not a ride. A late island takes about sixteen
    // seconds, and at ten one pickup carried a player dragging at random through most of it: from
    // level 30 on he passed no round without a pickup, nearly all his passes had two or more, and
    // he passed a quarter of the levels in the thirties. A careful player passes them without any.
    data.powerUpTimer = 4;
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
    // Game over: the view tips down onto the fallen boy, leaving him and his bat between the
    // best-score caption and the title below the middle (at 40 degrees the caption met the bat,
    // at 46 the boy).
    gameCamera.deathRotation = {42.0f, 0.0f, 0.0f};
    // The last hit: just behind and above the ball, close enough to feel its speed.
    gameCamera.ballFollowPosition = {0.0f, 2.2f, -5.5f};
    // The ride ends a ship's length short of the mast line, before the ball lands.
    gameCamera.distanceToStop = 9.0f;
    gameCamera.smoothLastHitCamTimer = 0.15f;
    TuneEndFraming(gameCamera);
    // Framing changes read as a deliberate move, not a cut.
    gameCamera.rotationChangeTimer = 0.6f;
    gameCamera.positionChangeTimer = 0.6f;
    // A hit on the boy is felt: six quick jolts.
    gameCamera.playerHitStrength = 0.22f;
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

// ---- Presentation: the end framings ----

void TuneEndFraming(game::GameCamera& gameCamera) {
    // The level-passed screen stands over the island: 22 m behind the boy and 14 m up, looking
    // at the water half way to the last ship, the camera keeps him in the band between the
    // next-character bar and the NEXT button at every phone shape (about 0.28 of the height
    // from the bottom), with the sunk fleet's water behind the title.
    gameCamera.levelPassedFraming = {0.0f, 14.0f, -22.0f};
    gameCamera.levelPassedLookAhead = 0.5f;
    // A steady sweep of a few seconds rather than a leap of fifty metres.
    gameCamera.levelPassedStepBackTimer = 2.4f;
}
}  // namespace content::tuning
