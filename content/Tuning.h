#pragma once

#include "engine/math/Types.h"
#include "game/core/SceneContract.h"

namespace game {
class Admob;
class AudioManager;
class GameCamera;
class GameData;
class PowerUpsManager;
}  // namespace game

namespace engine {
class Camera;
}

// The feel of the game in one place: every speed, spring, mass, timing and framing the scene
// sets, each with the reason it has that value. The templates read them from here.
namespace content::tuning {

// ---- The world's physics (moved out of the engine) ----
namespace physics {
// m/s: a ball that knocks a rock, the sand or the fallen boy slower than a brisk walk lands dead
// instead of bouncing on in ever smaller hops; a loose ball then settles where the shredder or
// the player can see it go, and a dropped bat lies still.
inline constexpr float kBounceThreshold = 2.0f;
}  // namespace physics

namespace boy {
// Heavy enough that a ball's knock does not spin him once he falls at game over.
inline constexpr float kMass = 40.0f;
}  // namespace boy

namespace bat {
// Light against the springs, so it answers a turn at once, heavy enough to carry through.
inline constexpr float kMass = 2.0f;
// A little air drag lets a swing die out once the finger rests instead of circling forever.
inline constexpr float kDrag = 0.5f;
inline constexpr float kAngularDrag = 1.5f;
// A hard drag whips the bat round well over two turns a second; the default cap would hold it
// behind the boy and wind up the springs.
inline constexpr float kMaxAngularVelocity = 40.0f;
// The tip spring keeps the bat pointing ahead of the boy; stiff, so it follows his turn with a
// short lag, and the slack lets it swing loose like a hammer on its chain.
inline constexpr float kTipSpring = game::contract::kStiffBitSpring;
inline constexpr float kTipDamper = 12.0f;
inline constexpr float kTipTolerance = 0.25f;
// The barrel spring adds the pull that brings a swing back to rest.
inline constexpr float kBarrelSpring = 220.0f;
inline constexpr float kBarrelDamper = 8.0f;
inline constexpr float kBarrelTolerance = 0.1f;
// How far the grip lets the bat twist behind or ahead of the boy's facing.
inline constexpr float kTwistLimit = 110.0f;
// Pitch and roll are frozen on the bat body anyway; a little play keeps the solver calm.
inline constexpr float kSwingLimit = 10.0f;
}  // namespace bat

namespace ball {
// Balls and bombs weigh the same, so the bat feels the same whatever comes.
inline constexpr float kMass = 1.0f;
// Seconds of the shrink-away: quick, so a dead ball never clutters the view.
inline constexpr float kDestroyTimer = 0.5f;
// A short streak: enough to read the direction at phone size, not a wall of colour.
inline constexpr float kTrailTime = 0.22f;
// A visible but slow tumble.
inline constexpr float kSpin = 1.0f;
// The spin dies down a little on the way in.
inline constexpr float kAngularDrag = 0.2f;
// Knocked off a rock or the boy it bounces, but not like rubber.
inline constexpr float kBounciness = 0.5f;
}  // namespace ball

namespace ship {
// Ships sail in from 30 m away: from outside the view at the sides.
inline constexpr float kSailInDistance = 30.0f;
// After arriving they creep on by one to two metres over their minute of drift: alive, but
// never out of the view.
inline constexpr float kPushPowerMin = 0.05f;
inline constexpr float kPushPowerMax = 0.1f;
// A heavy hull for a slow, dignified roll when it sinks.
inline constexpr float kMass = 200.0f;
// A broken mast is light against the hull, so it tumbles as it goes.
inline constexpr float kMastMass = 5.0f;
// The swell rocks a ship gently: enough to look afloat, never enough to hide a cannon.
inline constexpr float kRollDegrees = 3.0f;
inline constexpr float kPitchDegrees = 1.5f;
inline constexpr float kHeave = 0.12f;
inline constexpr float kSwellSeconds = 3.2f;
}  // namespace ship

namespace zone {
// The next island surges up from deep enough to be unseen, in a second.
inline constexpr float kRiseSeconds = 1.0f;
inline constexpr engine::Vector3 kUnderWater{0.0f, -24.0f, 0.0f};
}  // namespace zone

namespace bridge {
// The folded bridge surfaces in a second, then each leaf swings down in under one; the short
// pause lets the first thud land before the second leaf falls, which lands a quarter of a
// second before the running boy reaches it.
inline constexpr float kRiseSeconds = 1.0f;
inline constexpr float kFirstLeafSeconds = 0.8f;
inline constexpr float kLeafPause = 0.2f;
inline constexpr float kSecondLeafSeconds = 0.8f;
inline constexpr float kRemoveSeconds = 1.0f;
// It surfaces from under the sea and sinks back when the boy is across.
inline constexpr engine::Vector3 kRiseFrom{0.0f, -30.0f, 0.0f};
inline constexpr engine::Vector3 kSinkBy{0.0f, -12.0f, 0.0f};
}  // namespace bridge

namespace coin {
// Coins pop in fast enough to be collectable the moment the leaf lands.
inline constexpr float kPopSeconds = 0.35f;
// A slow turn that catches the light.
inline constexpr float kSpinDegreesPerSecond = 200.0f;
// Generous: a coin counts once the boy runs within an arm's length of it.
inline constexpr float kPickRadius = 0.75f;
}  // namespace coin

namespace powerUp {
// A pickup counts once the boy's body or his bat comes within this of its centre: a slide
// beside it, or a sweep of the bat over it, takes it.
inline constexpr float kPickRadius = 1.0f;
// It turns slowly and bobs a hand's breadth, so it reads as something to take, not scenery.
inline constexpr float kSpinDegreesPerSecond = 90.0f;
inline constexpr float kBobHeight = 0.15f;
inline constexpr float kBobSeconds = 1.6f;
// The icons are modelled a metre and a bit tall; a quarter more makes them the boy's size.
inline constexpr float kIconScale = 1.25f;
}  // namespace powerUp
namespace characterScreens {
// The next-character tab slides in from the side and settles with a small overshoot; the
// count drops when it has settled, so the player is already looking at it.
inline constexpr float kTabEntranceSeconds = 0.55f;
// A point that lights up pops in, a little larger first, quick enough to read as one beat.
inline constexpr float kPointPopSeconds = 0.3f;
// The new character turns slowly on his plate, once round in about nine seconds.
inline constexpr float kTurntableDegreesPerSecond = 40.0f;
}  // namespace characterScreens

// How the round shows itself to the player: the lives, the floating scores, the bombs'
// warnings, the broken masts and the end framings.
namespace presentation {
// A lost life's heart swells to half again its size and fades out in under half a second:
// seen from the corner of the eye while the player watches the balls.
inline constexpr float kHeartLoseSeconds = 0.4f;
inline constexpr float kHeartLosePop = 1.6f;
// Floating scores stand a line apart (their font is 84 units, the digits and outline about
// 65 tall); labels closer across than a three-digit score's width are in each other's way.
inline constexpr float kScoreStackSpacing = 80.0f;
inline constexpr float kScoreStackWidth = 220.0f;
// The ring under an incoming bomb beats about twice a second, a fifth larger at each beat.
inline constexpr float kBombRingPulseSeconds = 0.45f;
inline constexpr float kBombRingPulseSwell = 0.2f;
// A broken mast keels over within its first half second and is gone under the water well
// before the game removes it, two seconds after it broke.
inline constexpr float kMastKeelSeconds = 0.6f;
inline constexpr float kMastSinkSeconds = 1.2f;
// A praise word snaps in, holds still at its full colour for over half a second, then flies
// off: about two thirds of its 1.05 s in full colour, where the default timings showed it
// mostly half faded.
inline constexpr float kPraiseFlyInSeconds = 0.12f;
inline constexpr float kPraiseHoldSeconds = 0.6f;
inline constexpr float kPraiseFlyOffSeconds = 0.33f;
}  // namespace presentation

// Skill: what sets a player who meets the balls apart from one who drags at random or not at
// all, measured with scripts/skill.
namespace skill {
// The sweet spot's trigger on the bat, in the bat's own frame (its tip at z = 1.6 m): a thin
// plate a hand's breadth from the tip, standing a little proud of the barrel. A ball is marked
// as soon as its surface (0.45 m radius) enters the box, so even this plate leaves a
// quarter-metre of the barrel perfect: a perfect hit takes a swing timed to meet the ball with
// the tip, and under half of a careful player's hits are (with a box 0.7 m deep, nine in ten
// were, and the slow motion and praise stopped meaning anything). Half a metre across and 0.6 m
// high, not 0.8 by 1.0: at that size 53-61 % of them were at the slow early levels and at 20.
inline constexpr engine::Vector3 kSweetSpotCentre{0.0f, 0.0f, 1.45f};
inline constexpr engine::Vector3 kSweetSpotSize{0.5f, 0.6f, 0.04f};
}  // namespace skill

// Sets every tunable of the hub, each with its reason.
void TuneGameData(game::GameData& data);
// The camera's framings and timings.
void TuneCamera(game::GameCamera& gameCamera, engine::Camera& camera);
// The pull-back after the last hit of a level, part of the camera's tuning.
void TuneEndFraming(game::GameCamera& gameCamera);
// The ad network's identifiers and the privacy-policy page.
void TuneAds(game::Admob& admob);
// Where and how often the power-up pickups appear.
void TunePowerUps(game::PowerUpsManager& powerUps);
// The sound player's timings: fanfare, footsteps and swings.
void TuneSounds(game::AudioManager& audio);

}  // namespace content::tuning
