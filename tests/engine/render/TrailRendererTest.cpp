/*
 * Moves an object frame by frame and checks which points its trail records, when they expire, and
 * how width and colour fade. Times are exact because every frame lasts 1/8 s, and the fixture's
 * minimum distance and trail time, both 0.5, are behind the expected counts.
 */
#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

using engine::TrailRenderer;
using engine::Vector3;

namespace {

// Frames of 1/8 s, so ages come out exact.
sim::SimOptions EighthSecondFrames() {
    sim::SimOptions options;
    options.frameSeconds = 0.125f;
    return options;
}

class TrailRendererTest : public testing_support::EngineTest {
protected:
    TrailRendererTest() : EngineTest(EighthSecondFrames()) {
        trail_ = &sim().Create("ball").AddComponent<TrailRenderer>();
        trail_->minVertexDistance = 0.5f;
        trail_->time = 0.5f;
    }
    // Moves the object by `step` before each of `frames` frames.
    void Fly(const Vector3& step, int frames) {
        for (int i = 0; i < frames; ++i) {
            trail_->transform().Translate(step, engine::Space::World);
            sim().StepFrames(1);
        }
    }

    // Owned by the scene, not by the fixture.
    TrailRenderer* trail_;
};

TEST_F(TrailRendererTest, RecordsAPointEachTimeTheObjectHasMovedFarEnough) {
    sim().StepFrames(1);
    ASSERT_EQ(trail_->points().size(), 1u) << "the starting point";
    Fly({0.2f, 0, 0}, 2);
    EXPECT_EQ(trail_->points().size(), 1u) << "0.4 m is short of the minimum distance";
    // The distance counts from the last recorded point, not per frame: the third step makes 0.6 m,
    // past 0.5, at the end of the fourth frame, 0.5 s.
    Fly({0.2f, 0, 0}, 1);
    ASSERT_EQ(trail_->points().size(), 2u);
    EXPECT_FLOAT_EQ(trail_->points().back().position.x, 0.6f);
    EXPECT_DOUBLE_EQ(trail_->points().back().time, 0.5);
}

TEST_F(TrailRendererTest, PointsOlderThanTheTrailsTimeAreDropped) {
    Fly({1, 0, 0}, 10);
    // Recorded at 0.875, 1.0, 1.125 and 1.25 s; the one from 0.75 s is half a second old.
    ASSERT_EQ(trail_->points().size(), 4u);
    EXPECT_DOUBLE_EQ(trail_->points().front().time, 0.875);
    // The object moves 1 m before each frame, so x equals the frame's number: 0.875 s is frame 7.
    EXPECT_FLOAT_EQ(trail_->points().front().position.x, 7.0f);
    trail_->emitting = false;
    // At 1.625 s the point from 1.125 s is exactly 0.5 s old and gone, leaving the one from 1.25
    // s, which goes a frame later.
    sim().StepFrames(3);
    EXPECT_EQ(trail_->points().size(), 1u) << "no new points while not emitting";
    sim().StepFrames(1);
    EXPECT_TRUE(trail_->points().empty());
    trail_->emitting = true;
    Fly({1, 0, 0}, 2);
    EXPECT_EQ(trail_->points().size(), 2u);
    trail_->Clear();
    EXPECT_TRUE(trail_->points().empty());
}

TEST_F(TrailRendererTest, WidthAndColourRunFromStartToEndOverAPointsLife) {
    trail_->startWidth = 2.0f;
    trail_->endWidth = 0.0f;
    trail_->widthMultiplier = 0.5f;
    trail_->startColor = engine::Color(1, 0, 0, 1);
    trail_->endColor = engine::Color(0, 0, 1, 0);
    EXPECT_FLOAT_EQ(trail_->WidthAt(0.0f), 1.0f);
    // The argument is a fraction of a point's life, not seconds: halfway, the width is 1 * 0.5.
    // With a trail time of 0.5 s, seconds would give 0 here.
    EXPECT_FLOAT_EQ(trail_->WidthAt(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(trail_->WidthAt(2.0f), 0.0f) << "ages past the end clamp";
    EXPECT_EQ(trail_->ColorAt(0.5f), engine::Color(0.5f, 0, 0.5f, 0.5f));
}

}  // namespace
