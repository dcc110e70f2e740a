#include "content/FallenMast.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace content {

float FallenMast::KeelDegrees(float seconds, float keelSeconds) {
    if (seconds <= 0.0f) return 0.0f;
    const float t = keelSeconds > 0.0f ? std::min(seconds / keelSeconds, 1.0f) : 1.0f;
    return 90.0f * t * t;
}

float FallenMast::Size(float seconds, float keelSeconds, float sinkSeconds) {
    const float sinking = seconds - keelSeconds;
    if (sinking <= 0.0f) return 1.0f;
    return sinkSeconds > 0.0f ? std::max(1.0f - sinking / sinkSeconds, 0.0f) : 0.0f;
}

void FallenMast::Awake() {
    standing = rigging->transform().localRotation();
    size = rigging->transform().localScale();
}

void FallenMast::LateUpdate() {
    if (brokenFor < 0.0f) {
        // Still on its ship: the ship lets go of it when it breaks.
        if (transform().parent()) return;
        brokenFor = 0.0f;
        auto body = GetComponent<engine::Rigidbody>();
        engine::Vector3 thrown = body ? body->velocity() : engine::Vector3(0, 0, 1);
        thrown.y = 0.0f;
        if (engine::Magnitude(thrown) < 1e-3f) thrown = {0, 0, 1};
        const engine::Vector3 across = engine::Cross(engine::Vector3(0, 1, 0), thrown);
        // Across the mast's own length, so it keels the whole right angle even when the ship
        // rolled it a little as it broke.
        engine::Vector3 local = engine::Inverse(transform().rotation()) * across;
        local.y = 0.0f;
        keelAxis =
            engine::Magnitude(local) < 1e-3f ? engine::Vector3(1, 0, 0) : engine::Normalized(local);
    } else {
        brokenFor += time().deltaTime();
    }
    engine::Transform& drawn = rigging->transform();
    drawn.SetLocalRotation(engine::AngleAxis(KeelDegrees(brokenFor, keelSeconds), keelAxis) *
                           standing);
    drawn.SetLocalScale(size * Size(brokenFor, keelSeconds, sinkSeconds));
}

}  // namespace content
