#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// `cove stats`: reads analytics.1.jsonl and analytics.jsonl in the data folder and prints the
// table of rounds per level, or with `json` the same as one JSON object. Lines that cannot be
// read are counted and skipped. Returns the exit code: 1 when a file is there but cannot be read.
int RunStatsCommand(const std::filesystem::path& dataFolder, bool json, std::ostream& out,
                    std::ostream& errors);

}  // namespace app
