/*
 * Turns frame times into pointer strokes on a Finger it does not own, switching between waiting
 * and stroking. One Draw() covers a pause and the stroke after it, so it runs at construction and
 * again whenever a stroke ends or is dropped.
 */
#include "sim/MashingHand.h"

#include <algorithm>

namespace sim {

MashingHand::MashingHand(Finger& finger, std::uint32_t seed) : finger_(finger), random_(seed) {
    Draw();
}

void MashingHand::Draw() {
    pause_ = random_.Range(kShortestPause, kLongestPause);
    length_ = random_.Range(kShortestStroke, kLongestStroke);
    hold_ = random_.Range(kShortestHold, kLongestHold);
    elapsed_ = 0.0f;
}

void MashingHand::Act(float seconds) {
    elapsed_ += seconds;
    const float direction = rightward_ ? 1.0f : -1.0f;
    // Each stroke is centred on the screen, so even the longest stays clear of its sides.
    const float start = 0.5f - direction * length_ / 2.0f;
    if (!stroking_) {
        if (elapsed_ < pause_) return;
        finger_.Press(finger_.DragPoint(start));
        stroking_ = true;
        elapsed_ = 0.0f;
        return;
    }
    // Capped at 1 so a long frame still ends on the far point: a rightward stroke of length 0.4
    // runs from 0.3 to 0.7.
    const float done = std::min(elapsed_ / hold_, 1.0f);
    finger_.MoveTo(finger_.DragPoint(start + direction * length_ * done));
    if (done < 1.0f) return;
    finger_.Lift();
    stroking_ = false;
    rightward_ = !rightward_;
    Draw();
}

void MashingHand::Rest() {
    if (!stroking_) {
        elapsed_ = 0.0f;
        return;
    }
    if (finger_.pressed()) finger_.Lift();
    stroking_ = false;
    rightward_ = !rightward_;
    Draw();
}

}  // namespace sim
