/*
 * Turns analytics log text back into events, either from a string in memory or from a stream read
 * in chunks. Both routes split the input at newlines, skip blank lines and pass each remaining
 * line to ReadAnalyticsLine, whose empty result adds one to the unreadable count and lets reading
 * go on.
 */
#include "sdk/analytics/AnalyticsLogReader.h"

#include <optional>

#include "engine/runtime/JsonLine.h"

namespace sdk {

namespace {

bool IsBlank(std::string_view line) {
    // Counting '\r' as blank keeps an empty line with a Windows ending from being reported as
    // unreadable.
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool HasString(const nlohmann::ordered_json& object, const char* key) {
    auto member = object.find(key);
    return member != object.end() && member->is_string();
}

}  // namespace

std::optional<AnalyticsEvent> ReadAnalyticsLine(std::string_view line) {
    if (line.size() > kAnalyticsLineMostBytes) return std::nullopt;
    // No exceptions: a bad line is an answer, not a failure.
    nlohmann::ordered_json object = engine::ParseJsonLine(line, kAnalyticsLineMostDepth);
    if (!object.is_object() || !HasString(object, "kind")) return std::nullopt;
    AnalyticsEvent event;
    event.kind = object["kind"].get<std::string>();
    if (event.kind == "design") {
        if (!HasString(object, "id")) return std::nullopt;
        event.id = object["id"].get<std::string>();
        // Missing properties leave the event's default empty object, while properties of another
        // type reject the whole line.
        auto properties = object.find("properties");
        if (properties != object.end()) {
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
        // Copies just these members, in this order; others on the line, such as the build version,
        // are left out of the event.
        for (const char* key : {"flow", "currency", "amount", "item_type", "item_id"}) {
            event.properties[key] = object[key];
        }
        return event;
    }
    return std::nullopt;
}

AnalyticsLines ReadAnalyticsLines(std::string_view text) {
    AnalyticsLines lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Steps past the newline too: "a\nb" leaves "b". Without a newline, the line was all the
        // remaining text, so nothing is left and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (IsBlank(line)) continue;
        if (std::optional<AnalyticsEvent> event = ReadAnalyticsLine(line)) {
            lines.events.push_back(std::move(*event));
        } else {
            ++lines.unreadable;
        }
    }
    return lines;
}

int ReadAnalyticsStream(std::istream& in, const std::function<void(const AnalyticsEvent&)>& visit) {
    int unreadable = 0;
    std::string line;
    // A line past the bound is dropped as it is read, so memory stays at the bound.
    bool tooLong = false;
    auto finish = [&] {
        if (tooLong) {
            ++unreadable;
        } else if (!IsBlank(line)) {
            // The event lives only for this call, so a visitor must copy what it wants to keep.
            if (std::optional<AnalyticsEvent> event = ReadAnalyticsLine(line)) {
                visit(*event);
            } else {
                ++unreadable;
            }
        }
        line.clear();
        tooLong = false;
    };
    std::string chunk(64 * 1024, '\0');
    // A short final read sets the stream's fail state although bytes arrived; gcount() lets that
    // last chunk through.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        std::string_view text(chunk.data(), static_cast<std::size_t>(in.gcount()));
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view piece = text.substr(0, end);
            if (!tooLong) {
                // Checked before appending, so the buffer never exceeds the bound; a line of
                // exactly that size is still accepted.
                if (line.size() + piece.size() > kAnalyticsLineMostBytes) {
                    tooLong = true;
                    line.clear();
                } else {
                    line.append(piece);
                }
            }
            // The line goes on in the next chunk, so what is gathered so far, or the tooLong mark,
            // carries over.
            if (end == std::string_view::npos) break;
            finish();
            text.remove_prefix(end + 1);
        }
    }
    // Handles a last line with no newline. An overlong one has already emptied the buffer, so
    // tooLong must be tested as well.
    if (tooLong || !line.empty()) finish();
    return unreadable;
}

}  // namespace sdk
