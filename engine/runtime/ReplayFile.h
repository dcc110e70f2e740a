#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/FrameInput.h"

namespace engine {

// A recorded session, as docs/REPLAY.md describes the file: a first line naming the format and
// its version, a header (the build, the seed, the files the session started from and what the
// program was asked to do), one line per frame, and an end line.
struct Replay {
    nlohmann::ordered_json header = nlohmann::ordered_json::object();
    std::vector<FrameInput> frames;
    // The end line: the events told after the last frame, and what the writer added (the
    // session's summary line, a bug report, whether the recording was cut at its bound).
    nlohmann::ordered_json end = nlohmann::ordered_json::object();

    // The events the world was told after its last frame (the window closing).
    std::vector<InputEvent> After() const;
};

struct ReplayRead {
    std::optional<Replay> replay;
    // One line saying what is wrong, when there is no replay.
    std::string error;
};

class ReplayFile {
public:
    static constexpr std::string_view kMagic = "cove-replay";
    static constexpr int kFormat = 1;
    // A replay file above this is refused unread: ten minutes of play take about 1 MB.
    static constexpr std::size_t kMostBytes = 64u << 20;
    // Headers and end lines nest a few levels (files, a summary's map); frames one.
    static constexpr std::size_t kMostDepth = 8;

    // The first two lines: the format and the header.
    static std::string Opening(const nlohmann::ordered_json& header);
    // One frame's line, ending in a newline. Numbers are written so they read back to the bit.
    static std::string FrameLine(const FrameInput& frame);
    // The last line: `end` with the events told after the last frame as "after".
    static std::string EndLine(nlohmann::ordered_json end, const std::vector<InputEvent>& after);

    // Reads a whole replay. A replay from another build than `build` is refused, naming the
    // build that made it; so are a cut or damaged file and one with values no session makes.
    static ReplayRead Read(std::string_view text, std::string_view build);
    // Text from a replay, fit for a one-line message: control characters as '?', cut short.
    static std::string Shown(const std::string& text);
};

}  // namespace engine
