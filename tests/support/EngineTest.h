#pragma once

#include <gtest/gtest.h>

#include "sim/SimWorld.h"

namespace testing_support {

// A test with a fresh headless world. Any exception the world caught at a hook or routine
// boundary fails the test, since in a shipped game it would only have been logged.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(const sim::SimOptions& options = {}) : sim_(options) {}
    void TearDown() override {
        EXPECT_EQ(world().caughtErrors(), expectedCaughtErrors_) << LastLogLines();
    }

    engine::World& world() { return sim_.world(); }
    engine::Scene& scene() { return sim_.scene(); }
    sim::SimWorld& sim() { return sim_; }
    void ExpectCaughtErrors(int count) { expectedCaughtErrors_ = count; }

    std::string LastLogLines() {
        std::string lines;
        for (const auto& entry : world().log().history())
            lines += entry.message + "\n";
        return lines;
    }

private:
    sim::SimWorld sim_;
    int expectedCaughtErrors_ = 0;
};

}  // namespace testing_support
