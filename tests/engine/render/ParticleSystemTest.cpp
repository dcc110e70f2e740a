/*
 * Steps a small simulated world in fixed 1/8 s frames and checks what a particle system holds
 * afterwards: how many particles, how old, where, and whether the system still plays. Each test
 * hands a set-up function to a helper that builds the object, so the values are in place before
 * the component wakes, then alternates stepping frames with checks. Counts and ages are worked out
 * by hand from the frame length, so changing it would break most of the expected numbers. The last
 * test builds its own worlds instead of using the fixture's, to compare runs by seed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

using engine::ParticleShape;
using engine::ParticleSystem;
using engine::Ref;
using engine::Vector3;
using math_expect::Near;

namespace {

// Frames of 1/8 s: ages and emission counts come out exact.
constexpr float kFrame = 0.125f;

sim::SimOptions EighthSecondFrames(std::uint32_t seed = 1) {
    sim::SimOptions options;
    options.frameSeconds = kFrame;
    options.seed = seed;
    return options;
}

// A system on its own object, set up before it wakes, as a template sets its values.
ParticleSystem& MakeSystem(sim::SimWorld& sim, const std::function<void(ParticleSystem&)>& setUp,
                           const Vector3& position = {}) {
    // Assigned inside the Build callback and dereferenced after it, so this relies on Build
    // running the callback before it returns. The scene owns the component: the returned reference
    // is good only while the object lives.
    ParticleSystem* system = nullptr;
    sim.scene().Build([&] {
        system = &sim.Create("effect", position).AddComponent<ParticleSystem>();
        // Emission is off and lifetimes are long unless a test asks otherwise, so the counts hold
        // only what the test itself emits. These come before setUp, which may override them.
        system->rateOverTime = 0.0f;
        system->startLifetime = {10.0f, 10.0f};
        setUp(*system);
    });
    return *system;
}

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    ParticleSystemTest() : EngineTest(EighthSecondFrames()) {}
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setUp,
                         const Vector3& position = {}) {
        return MakeSystem(sim(), setUp, position);
    }
};

// The burst is born at the start of the first frame, so it is 0.125 s old after it. Seven frames
// make 0.875 s, and the eighth brings the age to 1 s, which already counts as dead. The duration
// of 2 s is 16 frames: 1 + 6 + 1 + 8.
TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndTheSystemStopsAfterItsDuration) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.looping = false;
        s.duration = 2.0f;
        s.startLifetime = {1.0f, 1.0f};
        s.bursts = {{0.0f, 10}};
    });
    EXPECT_TRUE(system.isPlaying());
    sim().StepFrames(1);
    ASSERT_EQ(system.particles().size(), 10u);
    EXPECT_FLOAT_EQ(system.particles()[0].age, kFrame);
    sim().StepFrames(6);
    EXPECT_EQ(system.particles().size(), 10u) << "0.875 s old";
    sim().StepFrames(1);
    EXPECT_TRUE(system.particles().empty()) << "1 s old";
    EXPECT_TRUE(system.isPlaying()) << "the cycle of 2 s is still running";
    sim().StepFrames(8);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
}

// A rate of 8 a second gives one particle a frame. Four frames end exactly at 0.5 s without the
// burst: a frame takes in bursts from its start up to, but not including, its end. The fifth frame
// brings 5 + 3 = 8. After 21 frames, 2.625 s, three loops have reached their burst, and the
// lifetime of 10 s means none has died.
TEST_F(ParticleSystemTest, RateAndBurstsRepeatInEveryLoop) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.duration = 1.0f;
        s.rateOverTime = 8.0f;
        s.bursts = {{0.5f, 3}};
    });
    sim().StepFrames(4);
    EXPECT_EQ(system.particles().size(), 4u) << "one a frame, no burst yet";
    sim().StepFrames(1);
    EXPECT_EQ(system.particles().size(), 8u) << "the burst at 0.5 s";
    sim().StepFrames(16);
    EXPECT_EQ(system.particles().size(), 21u + 3u * 3u) << "bursts at 0.5, 1.5 and 2.5 s";
    EXPECT_TRUE(system.isPlaying());
}

// At 16 a second the births fall 1/16 s and 2/16 s into the frame, so the first is half a frame
// old at its end and the second has age 0. A cone without radius or angle sends them straight up
// from the origin: 4 m/s for 1/16 s is 0.25 m.
TEST_F(ParticleSystemTest, ParticlesBornDuringAFrameAreAgedToItsEnd) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.rateOverTime = 16.0f;
        s.shape = {ParticleShape::Cone, 0.0f, 0.0f};
        s.startSpeed = {4.0f, 4.0f};
    });
    sim().StepFrames(1);
    ASSERT_EQ(system.particles().size(), 2u);
    EXPECT_FLOAT_EQ(system.particles()[0].age, kFrame / 2.0f);
    EXPECT_FLOAT_EQ(system.particles()[1].age, 0.0f);
    EXPECT_TRUE(Near(system.particles()[0].position, {0, 4.0f * kFrame / 2.0f, 0}));
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesFlyOn) {
    ParticleSystem& system = Make([](ParticleSystem& s) { s.rateOverTime = 8.0f; });
    sim().StepFrames(4);
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    sim().StepFrames(4);
    EXPECT_EQ(system.particles().size(), 4u);
    // Emit adds its particles at once, with no frame in between: 4 + 3 = 7. The frame after Play
    // then adds one more from the rate.
    system.Emit(3);
    EXPECT_EQ(system.particles().size(), 7u) << "Emit works on a stopped system";
    system.Play();
    sim().StepFrames(1);
    EXPECT_EQ(system.particles().size(), 8u);
    system.Clear();
    EXPECT_TRUE(system.particles().empty());
}

// The cap counts living particles: of a burst of 20 only 5 are made, and a direct Emit on a full
// system adds none.
TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.maxParticles = 5;
        s.bursts = {{0.0f, 20}};
    });
    sim().StepFrames(1);
    EXPECT_EQ(system.particles().size(), 5u);
    system.Emit(3);
    EXPECT_EQ(system.particles().size(), 5u);
}

// The four idle frames must not be saved up: after Play, two frames give two particles, not six.
TEST_F(ParticleSystemTest, WithoutPlayOnAwakeNothingHappensUntilPlay) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.rateOverTime = 8.0f;
    });
    sim().StepFrames(4);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.particles().empty());
    system.Play();
    sim().StepFrames(2);
    EXPECT_EQ(system.particles().size(), 2u);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain) {
    ParticleSystem& system = Make([](ParticleSystem& s) { s.bursts = {{0.0f, 4}}; });
    sim().StepFrames(2);
    // The particles would live 10 s, so after two frames only the deactivation can have removed
    // them.
    system.gameObject().SetActive(false);
    EXPECT_TRUE(system.particles().empty());
    EXPECT_FALSE(system.isPlaying());
    system.gameObject().SetActive(true);
    sim().StepFrames(1);
    // Four rather than eight shows that the old particles did not come back along with the new
    // burst.
    EXPECT_EQ(system.particles().size(), 4u) << "a fresh cycle bursts again";
}

// Emission ends after 2 frames but the particles live for 4. At three frames they are 0.375 s old
// and hold the object; the fourth brings them to 0.5 s, and the object goes within that same step.
TEST_F(ParticleSystemTest, DestroyWhenDoneRemovesTheObjectOnlyAfterTheLastParticleDies) {
    ParticleSystem& burst = Make([](ParticleSystem& s) {
        s.looping = false;
        s.duration = 0.25f;
        s.startLifetime = {0.5f, 0.5f};
        s.bursts = {{0.0f, 6}};
        s.destroyWhenDone = true;
    });
    // A Ref turns false once its object is destroyed, so it can be asked afterwards, when the
    // plain component reference must no longer be used.
    Ref<engine::GameObject> effect(burst.gameObject());
    sim().StepFrames(3);
    EXPECT_TRUE(effect) << "emission has ended but particles are alive";
    sim().StepFrames(1);
    EXPECT_FALSE(effect);

    ParticleSystem& looping = Make([](ParticleSystem& s) {
        s.rateOverTime = 8.0f;
        s.startLifetime = {0.5f, 0.5f};
        s.destroyWhenDone = true;
    });
    Ref<engine::GameObject> smoke(looping.gameObject());
    sim().StepFrames(40);
    ASSERT_TRUE(smoke) << "a looping system never ends by itself";
    // The youngest particle was born at the very end of the last frame and has age 0, so the
    // object lasts exactly four more frames: 0.375 s after three, 0.5 s after the fourth.
    looping.Stop();
    sim().StepFrames(3);
    EXPECT_TRUE(smoke);
    sim().StepFrames(1);
    EXPECT_FALSE(smoke);

    ParticleSystem& idle = Make([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.destroyWhenDone = true;
    });
    Ref<engine::GameObject> unused(idle.gameObject());
    sim().StepFrames(4);
    EXPECT_TRUE(unused) << "a system that never played is not done";
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesMoveWithTheObject) {
    // The inner lambda captures by value because it is used after the outer call has returned.
    auto setUp = [](bool worldSpace) {
        return [worldSpace](ParticleSystem& s) {
            s.simulateInWorldSpace = worldSpace;
            s.startSpeed = {0.0f, 0.0f};
            s.shape.radius = 0.0f;
            s.bursts = {{0.0f, 1}};
        };
    };
    ParticleSystem& inWorld = Make(setUp(true), {1, 0, 0});
    ParticleSystem& inLocal = Make(setUp(false), {1, 0, 0});
    // The particles must be born before the objects move, or both would start at the new place and
    // the two modes would look alike.
    sim().StepFrames(1);
    inWorld.transform().SetPosition({11, 0, 0});
    inLocal.transform().SetPosition({11, 0, 0});
    sim().StepFrames(1);
    // The positions are in different spaces: the world-space one is compared as it is, while the
    // local one, still at its object's origin, has to go through the transform to give 11.
    EXPECT_TRUE(Near(inWorld.particles()[0].position, {1, 0, 0}));
    EXPECT_TRUE(
        Near(inLocal.transform().TransformPoint(inLocal.particles()[0].position), {11, 0, 0}));
}

// Four a frame, born at its quarters: each starts where the emitter was at its moment of the
// frame, from the previous frame's end to this one's, also in the first frame after a replay.
TEST_F(ParticleSystemTest, ParticlesBornWhileAWorldSpaceEmitterMovesSpreadAlongItsWay) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.simulateInWorldSpace = true;
        s.startSpeed = {0.0f, 0.0f};
        s.shape.radius = 0.0f;
        // 32 a second, so births are 1/32 s apart, at 1/4, 2/4, 3/4 and 4/4 of a frame. While the
        // object goes from 0 to 4 they start at x = 1, 2, 3 and 4.
        s.rateOverTime = 4.0f / kFrame;
    });
    auto bornLast = [&system] {
        std::vector<float> xs;
        const auto& particles = system.particles();
        // Newborn particles are at the end of the list. At least four must exist, since the
        // unsigned subtraction would wrap round otherwise.
        for (std::size_t i = particles.size() - 4; i < particles.size(); ++i)
            xs.push_back(particles[i].position.x);
        return xs;
    };
    sim().StepFrames(1);
    system.transform().SetPosition({4, 0, 0});
    sim().StepFrames(1);
    EXPECT_EQ(bornLast(), (std::vector<float>{1, 2, 3, 4}));
    sim().StepFrames(1);
    EXPECT_EQ(bornLast(), (std::vector<float>{4, 4, 4, 4})) << "standing still";

    system.Stop();
    sim().StepFrames(1);
    // Play is called at 20 and the frame ends at 24. Starting from the emitter's place in the last
    // frame, 4, would give 9, 14, 19 and 24 instead.
    system.transform().SetPosition({20, 0, 0});
    system.Play();
    system.transform().SetPosition({24, 0, 0});
    sim().StepFrames(1);
    EXPECT_EQ(bornLast(), (std::vector<float>{21, 22, 23, 24})) << "from where it was played";
}

// Eight frames make one second. The exact fall is 4.905 m, but stepping gives about 5.52 m if
// velocity is updated before position and 4.29 m the other way round; the tolerance of 0.7 admits
// both.
TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight) {
    ParticleSystem& falling = Make([](ParticleSystem& s) {
        s.simulateInWorldSpace = true;
        s.startSpeed = {0.0f, 0.0f};
        s.shape.radius = 0.0f;
        s.gravityModifier = 1.0f;
        s.bursts = {{0.0f, 1}};
    });
    ParticleSystem& slowed = Make([](ParticleSystem& s) {
        s.shape = {ParticleShape::Cone, 0.0f, 0.0f};
        s.startSpeed = {10.0f, 10.0f};
        s.drag = 1.0f;
        s.bursts = {{0.0f, 1}};
    });
    sim().StepFrames(8);
    const engine::Particle& drop = falling.particles()[0];
    EXPECT_NEAR(drop.velocity.y, -9.81f, 1e-3f) << "after one second";
    EXPECT_NEAR(drop.position.y, -0.5f * 9.81f, 0.7f);
    float speed = slowed.particles()[0].velocity.y;
    // Drag of 1 for one second leaves 10 * e^-1, about 3.7 m/s, in the exact solution, and 10 *
    // 0.875^8, about 3.4, when 1/8 is taken off in each frame. The bounds of 3 and 5.5 leave room
    // for either.
    EXPECT_LT(speed, 10.0f * 0.55f);
    EXPECT_GT(speed, 10.0f * 0.3f);
}

TEST_F(ParticleSystemTest, ShapesEmitWhereAndWhichWayTheySay) {
    auto with = [](ParticleShape kind, float radius, float angle) {
        return [=](ParticleSystem& s) {
            s.shape = {kind, radius, angle};
            s.startSpeed = {1.0f, 1.0f};
            s.startLifetime = {100.0f, 100.0f};
            s.looping = false;
            s.bursts = {{0.0f, 200}};
        };
    };
    ParticleSystem& sphere = Make(with(ParticleShape::Sphere, 2.0f, 0.0f));
    ParticleSystem& hemisphere = Make(with(ParticleShape::Hemisphere, 2.0f, 0.0f));
    ParticleSystem& cone = Make(with(ParticleShape::Cone, 1.0f, 30.0f));
    sim().StepFrames(1);
    bool anyDown = false;
    for (const auto& p : sphere.particles()) {
        // Walks the particle back to its birthplace, which is right only while its velocity has
        // stayed constant; gravity or drag in the set-up would spoil it.
        Vector3 start = p.position - p.velocity * p.age;
        EXPECT_LE(engine::Magnitude(start), 2.0f + 1e-4f);
        // Tells a sphere from a hemisphere: with 200 particles, at least one is expected to head
        // down.
        anyDown = anyDown || p.velocity.y < 0.0f;
    }
    EXPECT_TRUE(anyDown);
    for (const auto& p : hemisphere.particles())
        EXPECT_GE(p.velocity.y, 0.0f);
    for (const auto& p : cone.particles()) {
        Vector3 start = p.position - p.velocity * p.age;
        EXPECT_NEAR(start.y, 0.0f, 1e-4f);
        // Distance from the cone's axis: its base is a disc of radius 1 in the plane y = 0.
        EXPECT_LE(glm::length(engine::Vector2(start.x, start.z)), 1.0f + 1e-4f);
        EXPECT_LE(engine::Angle(p.velocity, Vector3(0, 1, 0)), 30.0f + 1e-2f);
    }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheParticlesAge) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.startSize = {2.0f, 2.0f};
        s.sizeOverLifetime = {1.0f, 0.0f};
        s.colorOverLifetime = {engine::colors::White, engine::Color(1, 0, 0, 0)};
    });
    // A hand-made particle halfway through its life, 2 of 4 s. The size is 2 * 0.5 = 1, and each
    // colour channel is halfway from white to clear red.
    engine::Particle half;
    half.startSize = 2.0f;
    half.lifetime = 4.0f;
    half.age = 2.0f;
    EXPECT_FLOAT_EQ(system.SizeOf(half), 1.0f);
    EXPECT_TRUE(Near(system.ColorOf(half), engine::Color(1, 0.5f, 0.5f, 0.5f)));
}

// The whole run of particles, for comparing two worlds.
std::vector<Vector3> Positions(const ParticleSystem& system) {
    std::vector<Vector3> positions;
    for (const auto& p : system.particles())
        positions.push_back(p.position);
    return positions;
}

TEST(ParticleSystemDeterminismTest, TheSameSeedGivesTheSameParticles) {
    auto run = [](std::uint32_t seed) {
        sim::SimWorld sim(EighthSecondFrames(seed));
        ParticleSystem& system = MakeSystem(sim, [](ParticleSystem& s) {
            s.rateOverTime = 20.0f;
            s.startSpeed = {1.0f, 5.0f};
            s.shape = {ParticleShape::Sphere, 1.0f, 0.0f};
        });
        sim.StepFrames(10);
        return Positions(system);
    };
    // Positions are compared exactly, without a tolerance. The second check keeps the first from
    // passing emptily: if the seed had no effect, or no particles were made, the runs with 7 and 8
    // would be equal too.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace
