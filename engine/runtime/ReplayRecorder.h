#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/FrameInput.h"

namespace engine {

class World;

// Records a world's session from its next frame on, for as long as the recorder lives: the
// header it was given, then every frame World::Step receives. Bounded: after kMostFrames
// frames (ten minutes at 60 frames a second) or kMostFrameBytes of frame lines it stops, and
// the replay says it was cut; it then replays the session's start.
class ReplayRecorder {
public:
    static constexpr int kMostFrames = 10 * 60 * 60;
    // A busy minute of dragging takes about 200 KB: ten of them fit with room to spare.
    static constexpr std::size_t kMostFrameBytes = 8u << 20;

    ReplayRecorder(World& world, nlohmann::ordered_json header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    int frames() const { return frames_; }
    bool cut() const { return cut_; }
    // Called after each recorded frame with the recorder, e.g. to save the replay now and then.
    void SetOnFrame(std::function<void(ReplayRecorder&)> onFrame) { onFrame_ = std::move(onFrame); }

    // The whole replay file as it stands: the opening, the frames so far and an end line of
    // `end` (with the frame count, whether it was cut, and the app events told since the last
    // frame).
    std::string Text(nlohmann::ordered_json end = nlohmann::ordered_json::object()) const;

private:
    void Record(const FrameInput& frame);

    World& world_;
    std::string opening_;
    std::string frameLines_;
    int frames_ = 0;
    bool cut_ = false;
    std::function<void(ReplayRecorder&)> onFrame_;
};

}  // namespace engine
