#pragma once

#include <cstdint>

#include "engine/runtime/Random.h"
#include "sim/Finger.h"

namespace sim {

// A player who drags without looking at the balls: a pause, then a stroke across the middle of
// the screen, then the finger lifts; the next stroke goes the other way. Pauses, lengths and
// holds are uniform draws from its own generator, seeded by the run, so the game's own random
// numbers go as they would with any other player.
class MashingHand {
public:
    // Seconds the finger rests between two strokes (from the lift to the next press).
    static constexpr float kShortestPause = 0.25f;
    static constexpr float kLongestPause = 0.6f;
    // A stroke's length, as a share of the screen's width.
    static constexpr float kShortestStroke = 0.1f;
    static constexpr float kLongestStroke = 0.4f;
    // Seconds from the press to the lift; the finger slides evenly the whole time.
    static constexpr float kShortestHold = 0.1f;
    static constexpr float kLongestHold = 0.4f;

    MashingHand(Finger& finger, std::uint32_t seed);

    // One frame of the player's own time (real seconds, whatever the game's time scale).
    void Act(float seconds);
    // Off the playing screen: the stroke in hand is dropped and the pause starts over.
    void Rest();

private:
    void Draw();

    Finger& finger_;
    engine::Random random_;
    bool rightward_ = true;
    float pause_ = 0.0f;
    float length_ = 0.0f;
    float hold_ = 0.0f;
    // Seconds into the current pause or stroke.
    float elapsed_ = 0.0f;
    bool stroking_ = false;
};

}  // namespace sim
