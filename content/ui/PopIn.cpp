#include "content/ui/PopIn.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace content {

namespace {
// Scale over the pop: 0.2 at the start, 1.25 at two thirds, 1 at the end.
float PopScale(float t) {
    constexpr float kPeakAt = 2.0f / 3.0f;
    if (t < kPeakAt) return 0.2f + (1.25f - 0.2f) * (t / kPeakAt);
    return 1.25f + (1.0f - 1.25f) * ((t - kPeakAt) / (1.0f - kPeakAt));
}
}  // namespace

void PopIn::OnEnable() {
    size = transform().localScale();
    elapsed = 0.0f;
    done = false;
    transform().SetLocalScale(size * PopScale(0.0f));
}

void PopIn::Update() {
    if (done) return;
    elapsed += time().deltaTime();
    const float t = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
    transform().SetLocalScale(size * PopScale(t));
    done = t >= 1.0f;
}

}  // namespace content
