/*
 * Turns the text of an analytics file into events, one line at a time. ReadAnalyticsLines cuts the
 * text and skips blank lines; EventOf parses a line and checks its shape, and a line it answers
 * with nothing is counted as unreadable while reading goes on.
 */
#include "sdk/analytics/AnalyticsLogReader.h"

#include <optional>

namespace sdk {

namespace {

// A lone carriage return counts as blank, so empty lines with Windows endings are not taken for
// damage.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool HasString(const nlohmann::ordered_json& object, const char* key) {
    auto member = object.find(key);
    return member != object.end() && member->is_string();
}

std::optional<AnalyticsEvent> EventOf(std::string_view line) {
    // No exceptions: a bad line is an answer, not a failure.
    nlohmann::ordered_json object =
        nlohmann::ordered_json::parse(line.begin(), line.end(), nullptr, false);
    // A failed parse gives a discarded value, which is not an object, so torn lines leave here
    // too.
    if (!object.is_object() || !HasString(object, "kind")) return std::nullopt;
    AnalyticsEvent event;
    event.kind = object["kind"].get<std::string>();
    if (event.kind == "design") {
        if (!HasString(object, "id")) return std::nullopt;
        event.id = object["id"].get<std::string>();
        auto properties = object.find("properties");
        if (properties != object.end()) {
            // Missing properties leave the default empty object; properties of another type reject
            // the whole line.
            if (!properties->is_object()) return std::nullopt;
            event.properties = *properties;
        }
        return event;
    }
    if (event.kind == "resource") {
        for (const char* key : {"flow", "currency", "item_type", "item_id"}) {
            if (!HasString(object, key)) return std::nullopt;
        }
        auto amount = object.find("amount");
        if (amount == object.end() || !amount->is_number()) return std::nullopt;
        // Only these five are copied, in this order, whatever else the line holds.
        for (const char* key : {"flow", "currency", "amount", "item_type", "item_id"}) {
            event.properties[key] = object[key];
        }
        return event;
    }
    return std::nullopt;
}

}  // namespace

AnalyticsLines ReadAnalyticsLines(std::string_view text) {
    AnalyticsLines lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // For "a\nb" the first pass takes "a" and drops two characters; the second finds no
        // newline, takes "b" and empties the text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (IsBlank(line)) continue;
        if (std::optional<AnalyticsEvent> event = EventOf(line)) {
            lines.events.push_back(std::move(*event));
        } else {
            ++lines.unreadable;
        }
    }
    return lines;
}

}  // namespace sdk
