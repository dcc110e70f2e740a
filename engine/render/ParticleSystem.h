#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Where particles start and which way they fly, about the system's up (+y) axis.
enum class ParticleShape {
    // From inside the radius, in every direction.
    Sphere,
    // The upper half of Sphere.
    Hemisphere,
    // From a disc of the radius, spreading up to `angle` degrees from the axis.
    Cone,
};

// One live particle. Position and velocity are in world space when the system simulates in
// world space, else in the system's own space.
struct Particle {
    Vector3 position{0.0f};
    // m/s.
    Vector3 velocity{0.0f};
    // m across at birth.
    float startSize = 1.0f;
    // s since birth, and the s it lives.
    float age = 0.0f;
    float lifetime = 1.0f;

    float normalizedAge() const { return age / lifetime; }
};

// Emits and moves particles that the renderer draws as camera-facing quads.
// It advances in LateUpdate by the frame's game time, after the game has moved things in
// Update; while not `enabled` it neither advances nor shows. Its random numbers come from a
// generator of its own, seeded once from the world's when it wakes, so runs stay deterministic and
// the particle count of an effect never shifts the game's own random draws.
class ParticleSystem final : public Behaviour {
public:
    // A value drawn uniformly between min and max for each particle.
    struct Range {
        float min;
        float max;
    };
    // `count` particles at once when a cycle reaches `time` (seconds from its start, below
    // `duration`).
    struct Burst {
        float time;
        int count;
    };
    struct Shape {
        ParticleShape kind = ParticleShape::Cone;
        // m: the sphere, or the cone's base disc, particles start in.
        float radius = 0.5f;
        // Degrees (0 to 90) a cone's particles lean out from its axis at the disc's rim.
        float angle = 25.0f;
    };
    // Multipliers of the start size at birth and at death, blended in between.
    struct SizeOverLifetime {
        float start = 1.0f;
        float end = 1.0f;
    };
    struct ColorOverLifetime {
        Color start = colors::White;
        Color end = colors::White;
    };

    // Seconds of one cycle of emission.
    float duration = 5.0f;
    bool looping = true;
    // Play whenever the object becomes active.
    bool playOnAwake = true;
    // s a particle lives, m/s it leaves at, and m across it starts.
    Range startLifetime{5.0f, 5.0f};
    Range startSpeed{5.0f, 5.0f};
    Range startSize{1.0f, 1.0f};
    SizeOverLifetime sizeOverLifetime;
    ColorOverLifetime colorOverLifetime;
    // Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    Shape shape;
    // Multiplies 9.81 m/s² of downward pull.
    float gravityModifier = 0.0f;
    // Share of the speed lost per second: v *= 1 / (1 + drag x dt).
    float drag = 0.0f;
    // World space leaves particles behind as the object moves; local space carries them along.
    bool simulateInWorldSpace = false;
    // Destroy the game object once the system has stopped and its last particle has died, so
    // effect templates remove themselves.
    bool destroyWhenDone = false;
    // Live particles at most; a birth past it is skipped.
    int maxParticles = 1000;
    // Added onto the picture (sparks, glows) rather than alpha blended (smoke).
    bool additive = false;
    // Null draws soft round dots.
    std::shared_ptr<const Sprite> sprite;

    // Starts a new cycle, unless one is already emitting.
    void Play();
    // Stops emitting; live particles fly on until they die.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // From Play until Stop, or until a cycle that does not loop has ended and its particles
    // have died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Advance(float seconds);
    void RunEmission(float seconds, const Vector3& gravity);
    // A particle born `age` seconds before the end of a frame of `frameSeconds`.
    void Spawn(float age, float frameSeconds, const Vector3& gravity);
    Vector3 RandomDirection();
    Vector3 GravityInSimulationSpace() const;

    Random particleRandom_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool hasPlayed_ = false;
    float cycleTime_ = 0.0f;
    float emissionCredit_ = 0.0f;
    // Where the emitter was at the end of the previous frame, so particles born during a frame
    // spread along the way it moved. Kept only while emitting in world space: a system switched
    // to world space mid-cycle starts its spread at the next frame.
    std::optional<Vector3> previousPosition_;
};

}  // namespace engine
