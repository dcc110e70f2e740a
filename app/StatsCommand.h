#pragma once

#include <ostream>

#include "app/CommandLine.h"

namespace app {

// cove stats [DIR...] [--json] [--html FILE]: the analytics of one or more data folders as a
// table per level (or one JSON object), read as a stream in bounded memory whatever the files'
// size. A named folder that is missing and an analytics file that cannot be read are skipped,
// said on stderr and in the report, and make the exit code 2; the others are still read.
int RunStatsCommand(const StatsOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace app
