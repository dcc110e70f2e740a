/*
 * Turns a play request into a OneShot, placed relative to the listener, and hands it to the
 * current backend. The backend pointer is never null: construction installs a silent one and
 * SetBackend ignores null, so calls go through it unchecked.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/runtime/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world)
    : world_(world), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Replacing the backend destroys the old one, so references taken from backend() earlier no
    // longer hold.
    if (backend) backend_ = std::move(backend);
}

void AudioSystem::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip,
                                  const Vector3& point, float volume) {
    // Emptiness is known without making a lazy clip's samples: the silent backend never needs them.
    if (!clip || clip->empty()) {
        if (!reportedEmptyClip_) {
            world_.log().Warning("PlayClipAtPoint was given no clip or an empty one; skipped");
            reportedEmptyClip_ = true;
        }
        return;
    }
    OneShot oneShot;
    oneShot.clip = clip;
    oneShot.point = point;
    // NaN is tested separately because clamping doesn't reliably remove it.
    oneShot.volume = std::isnan(volume) ? 0.0f : Clamp(volume, 0.0f, kMaxVolume);
    oneShot.gain = oneShot.volume;
    oneShot.time = world_.time().timeAsDouble();
    oneShot.frame = world_.time().frameCount();

    if (Ref<AudioListener> listener = world_.scene().FindObjectOfType<AudioListener>()) {
        // Muting drops the request before the backend sees it, so a recording backend doesn't
        // count it either.
        if (listener->mute) return;
        const Transform& ears = listener->transform();
        const Vector3 offset = point - ears.position();
        const float distance = Magnitude(offset);
        // A point that is not a number plays centred at its volume rather than not at all.
        if (std::isfinite(distance)) {
            if (distance > kFullVolumeDistance) {
                // At distance 160 the factor is sqrt(40 / 160) = 0.5. The division is reached only
                // beyond the full-volume distance, so a sound at the listener's own position can't
                // divide by zero.
                oneShot.gain *= std::sqrt(kFullVolumeDistance / distance);
            }
            const float sideways = ears.InverseTransformDirection(offset).x;
            // Sideways is measured along the listener's own x axis: 10 units to its right gives 10
            // / 25 * 0.5 = 0.2.
            oneShot.pan = Clamp(sideways / kPanDistance, -1.0f, 1.0f) * kMaxPan;
        }
    }
    backend_->Play(oneShot);
}

}  // namespace engine
