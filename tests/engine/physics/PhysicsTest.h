#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace physics_test {

// A world stepped one physics step per frame, with small builders for the usual bodies.
class PhysicsTest : public testing_support::EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world().Step(kStep);
    }

    // A static floor whose top is at y = 0.
    engine::GameObject& Floor(float size = 20.0f) {
        engine::GameObject& floor = sim().Create("Floor", {0.0f, -0.5f, 0.0f});
        floor.tag = "Ground";
        floor.AddComponent<engine::BoxCollider>().size = {size, 1.0f, size};
        return floor;
    }

    engine::Rigidbody& Ball(const std::string& name, const engine::Vector3& position,
                            float radius = 0.5f) {
        engine::GameObject& ball = sim().Create(name, position);
        ball.tag = "Ball";
        ball.AddComponent<engine::SphereCollider>().radius = radius;
        return ball.AddComponent<engine::Rigidbody>();
    }

    // A static box, or a trigger volume.
    engine::BoxCollider& Block(const std::string& name, const engine::Vector3& position,
                               const engine::Vector3& size, bool trigger = false) {
        engine::GameObject& block = sim().Create(name, position);
        auto& collider = block.AddComponent<engine::BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        return collider;
    }
};

}  // namespace physics_test
