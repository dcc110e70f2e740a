/*
 * Simulates particles on the CPU. Each frame LateUpdate hands the game time to Advance, which
 * moves the living, erases the expired and lets RunEmission turn bursts and rate into births.
 * Spawn makes one particle in the emitter's space, carries it to world space if asked, and moves
 * it by the part of the frame since its birth. Old particles move before new ones join the shared
 * vector, so none moves twice in a frame.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Keeps a looping cycle from spinning in place and a particle's age fraction finite.
constexpr float kShortestDuration = 0.01f;
constexpr float kShortestLifetime = 1e-4f;

// A span of motion, its factors worked out once for every particle it moves.
struct Motion {
    // Dividing by 1 + drag x seconds keeps the factor between 0 and 1 however long the frame: drag
    // 2 over 0.5 s leaves half the speed. Negative drag counts as none.
    Motion(float seconds, const Vector3& gravity, float drag)
        : seconds(seconds),
          pull(gravity * seconds),
          keep(1.0f / (1.0f + std::max(drag, 0.0f) * seconds)) {}

    float seconds;
    Vector3 pull;  // the velocity gravity adds
    float keep;    // the share of the velocity drag leaves
};

// Velocity changes before position, so the step uses the new velocity, and drag also thins the
// pull just added.
void Move(Particle& particle, const Motion& motion) {
    particle.age += motion.seconds;
    particle.velocity += motion.pull;
    particle.velocity *= motion.keep;
    particle.position += particle.velocity * motion.seconds;
}
}  // namespace

void ParticleSystem::Awake() {
    particleRandom_.Seed(static_cast<std::uint32_t>(
        world().random().RangeInclusive(0, std::numeric_limits<int>::max())));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    Advance(time().deltaTime());
}

void ParticleSystem::Play() {
    if (emitting_) return;
    playing_ = emitting_ = hasPlayed_ = true;
    cycleTime_ = 0.0f;
    emissionCredit_ = 0.0f;
    previousPosition_ = transform().position();
}

void ParticleSystem::Stop() {
    playing_ = emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Vector3 gravity = GravityInSimulationSpace();
    previousPosition_ = transform().position();
    // Age and frame length of 0 place each particle by the emitter's current position. hasPlayed_
    // stays as it was, so Emit alone never triggers destroyWhenDone.
    for (int i = 0; i < count; ++i)
        Spawn(0.0f, 0.0f, gravity);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.startSize *
           LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, particle.normalizedAge());
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Lerp(colorOverLifetime.start, colorOverLifetime.end, particle.normalizedAge());
}

Vector3 ParticleSystem::GravityInSimulationSpace() const {
    Vector3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // No pull points the same way in any space.
    if (simulateInWorldSpace || gravityModifier == 0.0f) return gravity;
    // Turning the pull into local axes keeps it pointing down in the world when the emitter is
    // tilted.
    return transform().InverseTransformDirection(gravity);
}

void ParticleSystem::Advance(float seconds) {
    // An idle system has nothing to move or emit.
    if (seconds > 0.0f && (emitting_ || !particles_.empty())) {
        Vector3 gravity = GravityInSimulationSpace();
        const Motion motion(seconds, gravity, drag);
        for (Particle& particle : particles_)
            Move(particle, motion);
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
        if (emitting_) RunEmission(seconds, gravity);
        // Only the next frame's emission in world space reads it; Play and Emit set it afresh.
        if (emitting_ && simulateInWorldSpace) {
            previousPosition_ = transform().position();
        } else {
            previousPosition_.reset();
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    // hasPlayed_ keeps a system that is still waiting for its first Play from destroying itself.
    if (destroyWhenDone && hasPlayed_ && !playing_ && particles_.empty()) {
        Destroy(gameObject());
    }
}

void ParticleSystem::RunEmission(float seconds, const Vector3& gravity) {
    float cycle = std::max(duration, kShortestDuration);
    float remaining = seconds;
    while (remaining > 0.0f && emitting_) {
        // A frame is cut where a cycle ends: with a 5 s cycle at 4.9 s, a 0.3 s frame runs as
        // steps of 0.1 and 0.2.
        float step = std::min(remaining, cycle - cycleTime_);
        float from = cycleTime_;
        float to = cycleTime_ + step;
        // Born at cycle time t, a particle is (to - t) + (remaining - step) old at frame end.
        float after = remaining - step;
        for (const Burst& burst : bursts) {
            // The start counts and the end does not, so a burst on a step boundary fires once, and
            // one at the cycle's very end never fires.
            if (burst.time < from || burst.time >= to) continue;
            for (int i = 0; i < burst.count; ++i)
                Spawn(to - burst.time + after, seconds, gravity);
        }
        // Fractions carry over: at 10 a second and 0.016 s steps, 0.16 builds up each frame and
        // the seventh yields a particle.
        emissionCredit_ += std::max(rateOverTime, 0.0f) * step;
        int due = static_cast<int>(emissionCredit_);
        emissionCredit_ -= static_cast<float>(due);
        for (int i = 0; i < due; ++i) {
            float born = from + step * static_cast<float>(i + 1) / static_cast<float>(due);
            Spawn(to - born + after, seconds, gravity);
        }
        cycleTime_ = to;
        remaining = after;
        if (cycleTime_ >= cycle) {
            cycleTime_ = 0.0f;
            if (!looping) emitting_ = false;
        }
    }
}

Vector3 ParticleSystem::RandomDirection() {
    // Equal bands of height on a sphere have equal area, so a uniform y gives uniform directions.
    float y = particleRandom_.Range(-1.0f, 1.0f);
    float angle = particleRandom_.Range(0.0f, 2.0f * kPi);
    float across = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return Vector3(across * std::cos(angle), y, across * std::sin(angle));
}

void ParticleSystem::Spawn(float age, float frameSeconds, const Vector3& gravity) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 offset(0.0f);
    Vector3 direction(0.0f, 1.0f, 0.0f);
    float radius = std::max(shape.radius, 0.0f);
    switch (shape.kind) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            direction = RandomDirection();
            if (shape.kind == ParticleShape::Hemisphere) direction.y = std::fabs(direction.y);
            // The cube root fills the volume evenly: a draw of 0.125 starts at half the radius.
            offset = direction * (radius * std::cbrt(particleRandom_.Value()));
            break;
        }
        case ParticleShape::Cone: {
            float around = particleRandom_.Range(0.0f, 2.0f * kPi);
            // Uniform over the disc; the farther out a particle starts, the more it leans out.
            float spread = std::sqrt(particleRandom_.Value());
            Vector3 outward(std::cos(around), 0.0f, std::sin(around));
            offset = outward * (radius * spread);
            float lean = Clamp(shape.angle, 0.0f, 90.0f) * kDeg2Rad * spread;
            direction = outward * std::sin(lean) + Vector3(0.0f, std::cos(lean), 0.0f);
            break;
        }
    }
    Particle particle;
    particle.velocity = direction * particleRandom_.Range(startSpeed.min, startSpeed.max);
    particle.startSize = particleRandom_.Range(startSize.min, startSize.max);
    particle.lifetime =
        std::max(particleRandom_.Range(startLifetime.min, startLifetime.max), kShortestLifetime);
    particle.position = offset;
    if (simulateInWorldSpace) {
        const Transform& t = transform();
        // 0 is the frame's start and 1 its end: age 0.004 in a 0.016 s frame gives 0.75 of the
        // way.
        float along = frameSeconds > 0.0f ? 1.0f - Clamp01(age / frameSeconds) : 1.0f;
        particle.position = Lerp(previousPosition_.value_or(t.position()), t.position(), along) +
                            t.TransformVector(offset);
        particle.velocity = t.TransformDirection(particle.velocity);
    }
    // Age is still 0 here, so this sets it to `age` while covering the distance flown since birth;
    // a particle whose life is already over is not stored.
    Move(particle, Motion(age, gravity, drag));
    if (particle.age < particle.lifetime) particles_.push_back(particle);
}

}  // namespace engine
