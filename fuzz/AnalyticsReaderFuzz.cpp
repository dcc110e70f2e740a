// The analytics reader and the stats table on any text: every non-empty line is an event or
// counted as unreadable, the stream reader agrees with the whole-text one, and the table and
// the report page are made of whatever was read. Never an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "sdk/analytics/AnalyticsLogReader.h"
#include "sim/AnalyticsStats.h"
#include "sim/StatsPage.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sdk::AnalyticsLines lines = sdk::ReadAnalyticsLines(text);
    std::size_t lineCount = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) ++lineCount;
        start = end + 1;
    }
    Require(lines.unreadable >= 0);
    Require(lines.events.size() + static_cast<std::size_t>(lines.unreadable) <= lineCount);

    std::istringstream stream{std::string(text)};
    std::size_t streamed = 0;
    const int streamUnreadable =
        sdk::ReadAnalyticsStream(stream, [&](const sdk::AnalyticsEvent&) { ++streamed; });
    Require(streamed == lines.events.size() && streamUnreadable == lines.unreadable);

    sim::AnalyticsStats stats;
    stats.Add(lines);
    Require(stats.records() >= 0 && stats.skipped() >= lines.unreadable);
    stats.Json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    stats.Table();
    sim::StatsPage(stats);
    return 0;
}
