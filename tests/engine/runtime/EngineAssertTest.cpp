/*
 * Checks ENGINE_ASSERT in both build modes; each test skips itself in the mode it does not cover.
 * With checks on, a table of deliberately broken rules runs as death tests, two of them through
 * colliders that skip a base class hook. With checks off, the condition must not be evaluated at
 * all.
 */
#include "engine/runtime/Assert.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "sim/SimWorld.h"

namespace {

// Collider subclasses that break the physics world's bookkeeping the way a careless override
// would: by not calling the base class's hook.
class ColliderSkippingOnDestroy : public engine::Collider {
public:
    engine::ColliderShape Shape() const override { return {}; }
    void OnDestroy() override {}
};

// Skipping Awake means it never registers, yet the inherited OnDestroy still tries to unregister
// it.
class ColliderSkippingAwake : public engine::Collider {
public:
    engine::ColliderShape Shape() const override { return {}; }
    void Awake() override {}
};

struct BrokenRule {
    const char* name;
    std::function<void()> breakIt;
    const char* report;  // a regular expression for what it prints before aborting
};

// Destroy alone is not relied on to trip the check; the step that follows carries the frame
// through.
void DestroyAndEndTheFrame(engine::Collider& collider) {
    engine::World& world = collider.world();
    world.scene().Destroy(collider.gameObject());
    world.Step(0.02f);
}

template <class T>
T& AddToFreshObject(sim::SimWorld& sim) {
    return sim.Create("broken").AddComponent<T>();
}

TEST(EngineAssertTest, ABrokenRuleAbortsNamingItsConditionFileAndLine) {
    if (!ENGINE_ASSERTS_ON) GTEST_SKIP() << "the engine's checks are off in this build";
    // The threadsafe style runs each death test in a freshly started copy of the test binary
    // instead of a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const BrokenRule rules[] = {
        {"a false condition", [] { ENGINE_ASSERT(1 + 1 == 3, "arithmetic"); },
         R"(ENGINE_ASSERT\(1 \+ 1 == 3\) failed: arithmetic at .*EngineAssertTest\.cpp:[0-9]+)"},
        {"a destroyed collider left registered",
         [] {
             sim::SimWorld sim;
             DestroyAndEndTheFrame(AddToFreshObject<ColliderSkippingOnDestroy>(sim));
         },
         R"(ENGINE_ASSERT\(entry\.component->alive\(\)\) failed: a destroyed physics )"
         R"(component is still registered at .*PhysicsWorld\.cpp:[0-9]+)"},
        {"a collider unregistered that never registered",
         [] {
             sim::SimWorld sim;
             DestroyAndEndTheFrame(AddToFreshObject<ColliderSkippingAwake>(sim));
         },
         "a collider unregistered that was never registered"},
    };
    for (const BrokenRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        // The rule is broken in a child process, so its abort does not stop the loop; the pattern
        // is matched against the child's stderr.
        EXPECT_DEATH(rule.breakIt(), rule.report);
    }
}

TEST(EngineAssertTest, AReleaseBuildDoesNotEvaluateTheCondition) {
    if (ENGINE_ASSERTS_ON) GTEST_SKIP() << "the engine's checks are on in this build";
    int evaluated = 0;
    // The increment is a deliberate side effect: a single evaluation would leave the counter at 1.
    ENGINE_ASSERT(++evaluated > 0, "never evaluated");
    EXPECT_EQ(evaluated, 0);
}

}  // namespace
