#pragma once

#include <nlohmann/json.hpp>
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

// Reads the text of an analytics file, line by line. Pure: any text at all gives the events it
// holds and a count of the lines it could not use, never an exception.
AnalyticsLines ReadAnalyticsLines(std::string_view text);

}  // namespace sdk
