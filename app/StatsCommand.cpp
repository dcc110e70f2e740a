/*
 * Reads the two analytics files through Storage, gathers their records in one AnalyticsStats and
 * prints the result as JSON or as a table with a closing count.
 */
#include "app/StatsCommand.h"

#include <ostream>

#include "engine/platform/Storage.h"
#include "engine/runtime/Log.h"
#include "sdk/analytics/AnalyticsLogReader.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sim/AnalyticsStats.h"

namespace app {

int RunStatsCommand(const std::filesystem::path& dataFolder, bool json, std::ostream& out,
                    std::ostream& errors) {
    engine::Log log;
    log.SetEcho(false);
    // Only reads: no folder is made and nothing is written.
    engine::Storage storage(log, dataFolder);
    sim::AnalyticsStats stats;
    int exitCode = 0;
    // The older file first, so the rounds come in the order they were played.
    for (const char* name : {sdk::AnalyticsSdk::kOlderFileName, sdk::AnalyticsSdk::kFileName}) {
        engine::ReadResult file = storage.Read(name);
        // A missing file is no error: with neither there, the code is still 0.
        if (file.status == engine::ReadResult::Status::Missing) continue;
        if (!file.ok()) {
            errors << "cove: cannot read " << (dataFolder / name).string() << ": " << file.error
                   << '\n';
            // The loop goes on, so the other file is still counted, but the 1 stays to the end.
            exitCode = 1;
            continue;
        }
        stats.Add(sdk::ReadAnalyticsLines(file.content));
    }
    if (json) {
        // The JSON goes out alone, without the closing count, so a program can parse the output
        // whole.
        out << stats.Json().dump() << '\n';
        return exitCode;
    }
    out << stats.Table();
    out << stats.records() << " round records in " << dataFolder.string();
    if (stats.skipped() > 0) out << ", " << stats.skipped() << " lines skipped";
    out << '\n';
    return exitCode;
}

}  // namespace app
