#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// The world's clock. Game time runs at timeScale; the fixed step is fixedDeltaTime of game time,
// so a game that wants the physics rate to stay put in slow motion scales it with timeScale.
class Time {
public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Inside FixedUpdate and physics-step routines this is fixedDeltaTime, as scripts expect.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    // Seconds the game has run, each frame counted at most kMaximumDeltaTime and not scaled,
    // paused frames included: a clock that jumps (a machine woken from sleep, a clock set
    // forward) moves it by one frame's worth at most, so rules timed by it cannot be skipped.
    double runTime() const { return runTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = std::clamp(scale, 0.0f, 100.0f); }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Kept at 0.1 ms or more, so a frame can never ask for an endless number of steps.
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(seconds, 0.0001f); }

    // Honoured by the windowed host; headless hosts step at their own fixed rate.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = std::max(count, 0); }

private:
    friend class World;
    // A frozen frame (a paused world) passes real time only.
    void BeginFrame(float realSeconds, bool frozen) {
        unscaledDeltaTime_ = std::max(realSeconds, 0.0f);
        deltaTime_ = frozen ? 0.0f : std::min(unscaledDeltaTime_, kMaximumDeltaTime) * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += unscaledDeltaTime_;
        runTime_ += std::min(unscaledDeltaTime_, kMaximumDeltaTime);
        ++frameCount_;
    }

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double runTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    bool inFixedStep_ = false;
};

}  // namespace engine
