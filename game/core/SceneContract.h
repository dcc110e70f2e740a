#pragma once

#include "engine/math/Types.h"

// What the game's components and the scene that content builds must agree on: the tags the
// components look for, the layer a batted ball moves to, and the bat's shape and springs the
// power-ups reshape. Content builds its objects from these, so the two cannot drift apart.
namespace game::contract {

// Tags of the scene objects the components tell apart on contact.
inline constexpr const char* kTagBall = "Ball";
inline constexpr const char* kTagBat = "Bit";
inline constexpr const char* kTagBoy = "Boy";
inline constexpr const char* kTagBorderLeft = "BorderLeft";
inline constexpr const char* kTagBorderRight = "BorderRight";

// Where a ball goes once the bat has hit it; what it may still touch is up to the scene's
// collision matrix for this layer.
inline constexpr int kBattedBallLayer = 14;

// Bat space runs along z from the handle end (-kBatHalfLength) to the tip (+kBatHalfLength).
inline constexpr float kBatHalfLength = 1.6f;
// Where the grip holds the bat, in the bat's own space: its handle end, for the normal bat,
// the big one (scaled twice) and a clone's.
inline constexpr engine::Vector3 kStartBitAnchor{0, 0, -1.604f};
inline constexpr engine::Vector3 kSuperBitAnchor{0, 0, -1.575f};
inline constexpr engine::Vector3 kCloneBitAnchor{0, 0, -1.2f};
// A bat spring built this strong is the stiff one: softening the bat for a power-up or a clone
// keeps its slack, where every other spring loses it.
inline constexpr float kStiffBitSpring = 500.0f;

// A level's root keeps its template's name; a child named this and the layout's full name
// says which form of the layout the level was built in (the autoplay lists them).
inline constexpr const char* kLayoutNamePrefix = "Layout: ";

}  // namespace game::contract
