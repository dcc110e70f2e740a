#include <benchmark/benchmark.h>

#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"
#include "sim/SimWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A behaviour with a routine that never ends: every other one waits a frame, the rest a tenth
// of a second, and each nudges its transform when it wakes.
class Fidget : public engine::Behaviour {
public:
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop() {
        bool everyFrame = instanceId() % 2 == 0;
        for (;;) {
            if (everyFrame) {
                co_await engine::NextFrame();
            } else {
                co_await engine::Seconds(0.1);
            }
            transform().Rotate(Vector3(0, 1, 0), 1.0f);
        }
    }
};

// 100 bodies, half balls and half boxes, dropped in a 10 x 10 grid onto a ground box, with 20
// trigger volumes among them, left to come to rest.
void BuildRestingPile(sim::SimWorld& sim) {
    GameObject& ground = sim.Create("ground", {0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    for (int i = 0; i < 100; ++i) {
        float x = static_cast<float>(i % 10) * 1.5f - 7.0f;
        float z = static_cast<float>(i / 10) * 1.5f - 7.0f;
        GameObject& body = sim.Create("body", {x, 1.0f + 0.1f * static_cast<float>(i % 7), z});
        if (i % 2 == 0) {
            body.AddComponent<engine::SphereCollider>();
        } else {
            body.transform().SetRotation(engine::Euler(0, 7.0f * static_cast<float>(i), 0));
            body.AddComponent<engine::BoxCollider>();
        }
        body.AddComponent<engine::Rigidbody>();
    }
    for (int i = 0; i < 20; ++i) {
        float x = static_cast<float>(i % 5) * 3.0f - 6.0f;
        float z = static_cast<float>(i / 5) * 3.0f - 5.0f;
        auto& zone = sim.Create("zone", {x, 0.5f, z}).AddComponent<engine::BoxCollider>();
        zone.size = {2, 1, 2};
        zone.isTrigger = true;
    }
    sim.StepSeconds(5.0f);
}

void BM_PhysicsFrame(benchmark::State& state) {
    sim::SimWorld sim;
    BuildRestingPile(sim);
    for (auto _ : state)
        sim.StepFrames(1);
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMillisecond);

// The frame the game budgets for: the pile plus 500 behaviours running routines.
void BM_BusyFrame(benchmark::State& state) {
    sim::SimWorld sim;
    BuildRestingPile(sim);
    for (int i = 0; i < 500; ++i)
        sim.Create("fidget").AddComponent<Fidget>();
    sim.StepFrames(2);
    for (auto _ : state)
        sim.StepFrames(1);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
