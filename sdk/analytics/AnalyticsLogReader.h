#pragma once

#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// One line of the analytics file as the SDK wrote it.
struct AnalyticsEvent {
    // "design" or "resource".
    std::string kind;
    // A design event's id; empty for a resource event.
    std::string id;
    // A design event's record of properties (an empty object when it has none), or a resource
    // event's flow, currency, amount, item type and item id.
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
};

struct AnalyticsLines {
    std::vector<AnalyticsEvent> events;
    // Lines that are not an event of the SDK's own shape: torn, damaged or foreign. Empty lines
    // are not counted.
    int unreadable = 0;
};

// The SDK writes lines of a few hundred bytes nesting three deep, and no record above 1 MB: a
// line longer or deeper is not one of its own, and is counted unreadable without being parsed.
inline constexpr std::size_t kAnalyticsLineMostBytes = 1024 * 1024;
inline constexpr std::size_t kAnalyticsLineMostDepth = 16;

// One line (without its newline) as an event, or none when it is not one of the SDK's own.
std::optional<AnalyticsEvent> ReadAnalyticsLine(std::string_view line);

// Reads the text of an analytics file, line by line. Pure: any text at all gives the events it
// holds and a count of the lines it could not use, never an exception.
AnalyticsLines ReadAnalyticsLines(std::string_view text);

// Reads an analytics file of any size as a stream, in bounded memory: each event goes to
// `visit` as it is read. Returns the count of lines it could not use (torn, damaged, foreign,
// too long or too deep). Empty lines are not counted.
int ReadAnalyticsStream(std::istream& in, const std::function<void(const AnalyticsEvent&)>& visit);

}  // namespace sdk
