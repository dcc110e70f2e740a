// The replay reader on any bytes: a replay or one line saying why not, never a crash; and what
// it reads writes back to a file it reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/runtime/ReplayFile.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// The build the seeds of the corpus name.
constexpr std::string_view kBuild = "fuzz";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ReplayRead read = engine::ReplayFile::Read(text, kBuild);
    if (!read.replay) {
        Require(!read.error.empty() && read.error.find('\n') == std::string::npos);
        return 0;
    }
    const engine::Replay& replay = *read.replay;
    std::string again = engine::ReplayFile::Opening(replay.header);
    for (const engine::FrameInput& frame : replay.frames)
        again += engine::ReplayFile::FrameLine(frame);
    again += engine::ReplayFile::EndLine(replay.end, replay.After());
    const engine::ReplayRead reread = engine::ReplayFile::Read(again, kBuild);
    Require(reread.replay.has_value());
    Require(reread.replay->frames == replay.frames);
    Require(reread.replay->After() == replay.After());
    return 0;
}
