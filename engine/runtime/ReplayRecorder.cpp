/*
 * Collects a session's replay text in memory while the world runs. The constructor hooks Record
 * into the world, which adds one line per frame until a bound is met, and Text joins the opening,
 * those lines and a fresh end line.
 */
#include "engine/runtime/ReplayRecorder.h"

#include "engine/runtime/ReplayFile.h"
#include "engine/runtime/World.h"

namespace engine {

ReplayRecorder::ReplayRecorder(World& world, nlohmann::ordered_json header)
    : world_(world), opening_(ReplayFile::Opening(header)) {
    world_.RecordInput([this](const FrameInput& frame) { Record(frame); });
}

ReplayRecorder::~ReplayRecorder() {
    // The callback holds `this`, so it is taken out before the recorder goes; the world must
    // outlive it.
    world_.RecordInput({});
}

void ReplayRecorder::Record(const FrameInput& frame) {
    if (cut_) return;
    std::string line = ReplayFile::FrameLine(frame);
    // Tested before appending, so frameLines_ holds whole lines only.
    if (frames_ >= kMostFrames || frameLines_.size() + line.size() > kMostFrameBytes) {
        cut_ = true;
        world_.log().Info("the replay has reached its bound of " + std::to_string(frames_) +
                          " frames; the rest of the session is not recorded");
        return;
    }
    frameLines_ += line;
    ++frames_;
    // Called last, so that Text called from it already includes this frame.
    if (onFrame_) onFrame_(*this);
}

std::string ReplayRecorder::Text(nlohmann::ordered_json end) const {
    end["frames"] = frames_;
    end["cut"] = cut_;
    std::vector<InputEvent> after;
    // What the hosts told the world since its last frame, such as the window closing.
    if (!cut_) {
        for (AppEvent event : world_.recordedLife()) {
            InputEvent life{InputEvent::Kind::App};
            life.app = event;
            after.push_back(life);
        }
    }
    return opening_ + frameLines_ + ReplayFile::EndLine(std::move(end), after);
}

}  // namespace engine
