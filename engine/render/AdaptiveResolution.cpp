/*
 * Averages frame times over fixed windows and moves the drawing scale by at most one step when a
 * window fills; in between, Update returns the scale unchanged.
 */
#include "engine/render/AdaptiveResolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Bounded(float scale) {
    // std::clamp would pass a NaN through, so it is caught first.
    if (!std::isfinite(scale)) return AdaptiveResolution::kMaximum;
    return std::clamp(scale, AdaptiveResolution::kMinimum, AdaptiveResolution::kMaximum);
}
}  // namespace

AdaptiveResolution::AdaptiveResolution(float scale) : scale_(Bounded(scale)) {}

float AdaptiveResolution::Update(double frameMs) {
    // Written so that a time that is not a number counts as a hitch.
    windowMs_ += frameMs >= 0.0 ? std::min(frameMs, kLongestCountedMs) : kLongestCountedMs;
    if (++windowFrames_ < kWindowFrames) return scale_;
    const double meanMs = windowMs_ / windowFrames_;
    windowMs_ = 0.0;
    windowFrames_ = 0;
    if (meanMs > kSlowMs) {
        roomyWindows_ = 0;
        scale_ = Bounded(scale_ - kStep);
        return scale_;
    }
    const float finer = std::min(scale_ + kStep, kMaximum);
    // At scale 0.5 a mean of 8 ms grows to 8 * 0.36 / 0.25 = 11.52 and counts as roomy; 9 ms grows
    // to 12.96 and restarts the count.
    const double grown = meanMs * (finer * finer) / (scale_ * scale_);
    roomyWindows_ = finer > scale_ && grown < kRoomMs ? roomyWindows_ + 1 : 0;
    if (roomyWindows_ >= kWindowsBeforeRaising) {
        roomyWindows_ = 0;
        scale_ = finer;
    }
    return scale_;
}

}  // namespace engine
