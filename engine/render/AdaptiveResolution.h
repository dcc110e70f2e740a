#pragma once

namespace engine {

// The share of the frame's width and height the world is drawn at, following the time frames
// take: a step down as soon as they run long, a step up only once they have run short for a
// while and would still run short at the finer size, within bounds. The UI keeps the full
// resolution whatever the world's. Fed one frame time at a time; no clock of its own.
class AdaptiveResolution {
public:
    // Drawn at no less than half the frame's width and height: below that the balls turn to
    // smudges at a phone's size.
    static constexpr float kMinimum = 0.5f;
    static constexpr float kMaximum = 1.0f;
    // A tenth of the width and height, about a fifth of the pixels: small enough that a change
    // does not show as a jump.
    static constexpr float kStep = 0.1f;
    // Frames judged together: a third of a second at 60 fps, long enough to ride out a stray
    // slow frame, short enough to react before the player feels it.
    static constexpr int kWindowFrames = 20;
    // Milliseconds. A window whose frames take more than this on average is too slow: the 60 fps
    // frame (16.7 ms) with room for the browser's own work.
    static constexpr double kSlowMs = 15.0;
    // A step up is taken only when the window's frames, grown with the pixels (the square of the
    // scale, as if all of a frame were filling them), would still come under this, so a step up
    // is not followed by the step back down: the hysteresis that keeps the picture from
    // flickering between two sizes.
    static constexpr double kRoomMs = 12.5;
    // Windows in a row with that room before a step up: a second at 60 fps.
    static constexpr int kWindowsBeforeRaising = 3;
    // Milliseconds. A longer frame (a hitch: a shader built, the tab back from the background)
    // counts as this, so one hitch does not cost a step.
    static constexpr double kLongestCountedMs = 33.3;

    // Starts at `scale`, held within the bounds.
    explicit AdaptiveResolution(float scale = kMaximum);

    // Takes one frame's time in milliseconds; returns the scale for the next frame.
    float Update(double frameMs);
    float scale() const { return scale_; }

private:
    float scale_;
    double windowMs_ = 0.0;
    int windowFrames_ = 0;
    int roomyWindows_ = 0;
};

}  // namespace engine
