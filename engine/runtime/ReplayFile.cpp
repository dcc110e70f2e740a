/*
 * Turns a recorded session into text and back, one JSON value to a line. Opening, FrameLine and
 * EndLine write the pieces in file order, with AppendEvents laying events out flat as a tag
 * followed by its values. Read takes the same order apart: the format line, the header, the
 * frames, then the end. ReadEvents mirrors AppendEvents, so a change to one needs the same change
 * in the other. The first thing that does not fit ends the reading with one error text and no
 * replay.
 */
#include "engine/runtime/ReplayFile.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/runtime/JsonLine.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// AppendEvents and ReadEvents both search this table. An event without a row would be written as a
// bare tag with no name, and its line would be refused on reading.
constexpr std::array<std::pair<AppEvent, const char*>, 8> kAppEventNames{{
    {AppEvent::FocusLost, "focus-lost"},
    {AppEvent::FocusGained, "focus-gained"},
    {AppEvent::Hidden, "hidden"},
    {AppEvent::Shown, "shown"},
    {AppEvent::EnteredBackground, "background"},
    {AppEvent::EnteredForeground, "foreground"},
    {AppEvent::BackPressed, "back"},
    {AppEvent::Closing, "closing"},
}};

// The one-letter names of the events in a frame's line, each followed by its values.
constexpr const char* kPress = "d";
constexpr const char* kMove = "m";
constexpr const char* kRelease = "u";
constexpr const char* kKey = "k";
constexpr const char* kApp = "a";
constexpr const char* kCommand = "c";
constexpr const char* kResize = "s";
constexpr const char* kBackquote = "backquote";

// A screen side no display has: the replay is refused rather than a giant screen made.
constexpr float kLargestScreenSide = 16384.0f;
// A frame time no host measures (the world caps a frame at 1/3 s anyway).
constexpr float kLongestFrameSeconds = 3600.0f;
// The longest command the console sends, in bytes.
constexpr std::size_t kLongestCommand = 256;

void AppendEvents(Json& line, const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        switch (event.kind) {
            case InputEvent::Kind::Press:
            case InputEvent::Kind::Move:
            case InputEvent::Kind::Release:
                line.push_back(event.kind == InputEvent::Kind::Press     ? kPress
                               : event.kind == InputEvent::Kind::Release ? kRelease
                                                                         : kMove);
                line.push_back(event.point.x);
                line.push_back(event.point.y);
                break;
            case InputEvent::Kind::Resize:
                line.push_back(kResize);
                // Written as whole numbers, because ReadEvents refuses a side with a fraction.
                line.push_back(static_cast<int>(event.point.x));
                line.push_back(static_cast<int>(event.point.y));
                break;
            case InputEvent::Kind::Key:
                line.push_back(kKey);
                // Key has a single value, so its name is written without looking at event.key. A
                // second key needs a choice here and in ReadEvents.
                line.push_back(kBackquote);
                break;
            case InputEvent::Kind::App:
                line.push_back(kApp);
                for (const auto& [app, name] : kAppEventNames) {
                    if (app == event.app) line.push_back(name);
                }
                break;
            case InputEvent::Kind::Command:
                line.push_back(kCommand);
                line.push_back(event.command);
                break;
        }
    }
}

// A finite float within `limit` either way, as the line holds it.
std::optional<float> FloatAt(const Json& line, std::size_t at, float limit) {
    // A missing value and one of the wrong type look the same to the caller, so a line that stops
    // in the middle of an event is refused without a length check of its own.
    if (at >= line.size() || !line[at].is_number()) return std::nullopt;
    const double value = line[at].get<double>();
    // Checked as a double, before narrowing: 1e300 is finite here but does not fit in a float. The
    // limit itself is allowed.
    if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<std::string> TextAt(const Json& line, std::size_t at) {
    if (at >= line.size() || !line[at].is_string()) return std::nullopt;
    return line[at].get<std::string>();
}

// Reads events from `line` starting at `at`; false at the first one that is not an event.
bool ReadEvents(const Json& line, std::size_t at, std::vector<InputEvent>& events) {
    while (at < line.size()) {
        // Steps past the tag; each branch then steps past its own values, which leaves `at` on the
        // next tag. In ["d",3,4,"k","backquote"] the tags are found at 0 and 3.
        const std::optional<std::string> tag = TextAt(line, at++);
        if (!tag) return false;
        InputEvent event;
        if (*tag == kPress || *tag == kMove || *tag == kRelease) {
            event.kind = *tag == kPress     ? InputEvent::Kind::Press
                         : *tag == kRelease ? InputEvent::Kind::Release
                                            : InputEvent::Kind::Move;
            // A canvas point well off any screen is still a point; only nonsense is refused.
            const std::optional<float> x = FloatAt(line, at++, 1e6f);
            const std::optional<float> y = FloatAt(line, at++, 1e6f);
            if (!x || !y) return false;
            event.point = Vector2(*x, *y);
        } else if (*tag == kResize) {
            event.kind = InputEvent::Kind::Resize;
            const std::optional<float> width = FloatAt(line, at++, kLargestScreenSide);
            const std::optional<float> height = FloatAt(line, at++, kLargestScreenSide);
            // FloatAt also lets negative numbers through, so the lower bound is set here. 800 by
            // 600 passes; 0 or 800.5 for a side does not.
            if (!width || !height || *width < 1.0f || *height < 1.0f ||
                *width != std::floor(*width) || *height != std::floor(*height)) {
                return false;
            }
            event.point = Vector2(*width, *height);
        } else if (*tag == kKey) {
            event.kind = InputEvent::Kind::Key;
            // An empty optional compares unequal to any text, so a missing name is refused too.
            if (TextAt(line, at++) != kBackquote) return false;
        } else if (*tag == kApp) {
            event.kind = InputEvent::Kind::App;
            const std::optional<std::string> name = TextAt(line, at++);
            bool known = false;
            for (const auto& [app, appName] : kAppEventNames) {
                if (name == appName) {
                    event.app = app;
                    known = true;
                }
            }
            if (!known) return false;
        } else if (*tag == kCommand) {
            event.kind = InputEvent::Kind::Command;
            std::optional<std::string> command = TextAt(line, at++);
            if (!command || command->size() > kLongestCommand) return false;
            event.command = std::move(*command);
        } else {
            return false;
        }
        events.push_back(std::move(event));
    }
    return true;
}

ReplayRead Refused(std::string error) {
    return {std::nullopt, std::move(error)};
}

}  // namespace

// Works on bytes. The cast to unsigned matters where char is signed: bytes of 0x80 and above, as
// in UTF-8 text, would be negative, count as below 0x20 and turn into '?'.
std::string ReplayFile::Shown(const std::string& text) {
    std::string shown = text.substr(0, 64);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return shown;
}

// Gives an empty list when the end line holds no "after" array, as in a Replay that was never read
// from a file. For one that Read returned, the events have already passed ReadEvents there, so its
// result is not looked at here.
std::vector<InputEvent> Replay::After() const {
    std::vector<InputEvent> events;
    auto after = end.find("after");
    if (after != end.end() && after->is_array()) ReadEvents(*after, 0, events);
    return events;
}

std::string ReplayFile::Opening(const Json& header) {
    // An indent of -1 keeps the JSON on one line, and a newline inside a string is escaped, so
    // Read can split the file at newlines. With the replace handler, invalid UTF-8 in a string
    // becomes a replacement character instead of an exception.
    return std::string(kMagic) + " " + std::to_string(kFormat) + "\n" +
           header.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Half a second with a press at (3, 4) becomes [0.5,"d",3.0,4.0]: the time first, then the events
// from index 1, where Read starts ReadEvents.
std::string ReplayFile::FrameLine(const FrameInput& frame) {
    Json line = Json::array({frame.seconds});
    AppendEvents(line, frame.events);
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string ReplayFile::EndLine(Json end, const std::vector<InputEvent>& after) {
    Json events = Json::array();
    AppendEvents(events, after);
    // Takes the place of any "after" the caller had put in `end`. It is written even when empty,
    // because Read requires the array.
    end["after"] = std::move(events);
    return end.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

ReplayRead ReplayFile::Read(std::string_view text, std::string_view build) {
    if (text.size() > kMostBytes) {
        return Refused("the replay is larger than " + std::to_string(kMostBytes >> 20) + " MB");
    }
    const std::string opening = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    if (text.substr(0, kMagic.size()) != kMagic) return Refused("not a replay file");
    // The comparison takes in the newline, so a format 10 does not pass for format 1. The magic
    // alone was tested first, to tell a foreign file from a replay of another format.
    if (text.substr(0, opening.size()) != opening) {
        return Refused("a replay of another format than " + std::to_string(kFormat));
    }
    text.remove_prefix(opening.size());
    Replay replay;
    bool haveHeader = false;
    bool ended = false;
    std::size_t lineNumber = 1;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        // Every line is written with its newline, so text without one was cut off partway, even if
        // what is left would parse.
        if (newline == std::string_view::npos) {
            return Refused("the replay is cut short in line " + std::to_string(lineNumber));
        }
        const std::string_view text_line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        const std::string where = "line " + std::to_string(lineNumber) + " of the replay";
        // Also refuses an empty line after the end.
        if (ended) return Refused(where + " comes after its end");
        const Json line = ParseJsonLine(text_line, kMostDepth);
        if (line.is_discarded()) return Refused(where + " is not a JSON value we can read");
        // The first value must be the header. It is an object just as the end line is, so only
        // haveHeader tells the two apart.
        if (!haveHeader) {
            if (!line.is_object()) return Refused(where + " is not the replay's header");
            auto made = line.find("build");
            if (made == line.end() || !made->is_string()) {
                return Refused("the replay's header names no build");
            }
            if (made->get<std::string>() != build) {
                return Refused("the replay was made by build " +
                               ReplayFile::Shown(made->get<std::string>()) + ", not by this one (" +
                               std::string(build) + ")");
            }
            auto seed = line.find("seed");
            // The type is tested before the value is taken. A negative number, a fraction or a
            // text is no unsigned number; 4294967296 is one, but is a step too large for the
            // 32-bit seed.
            if (seed == line.end() || !seed->is_number_unsigned() ||
                seed->get<std::uint64_t>() > 0xffffffffu) {
                return Refused("the replay's header has no seed from 0 to 4294967295");
            }
            auto files = line.find("files");
            // "files" may be left out, but when present it must map each name to a text.
            if (files != line.end()) {
                if (!files->is_object()) return Refused("the replay's files are not named texts");
                for (const auto& [name, content] : files->items()) {
                    if (!content.is_string()) {
                        return Refused("the replay's file " + ReplayFile::Shown(name) +
                                       " is not a text");
                    }
                }
            }
            replay.header = line;
            haveHeader = true;
        } else if (line.is_array()) {
            FrameInput frame;
            const std::optional<float> seconds = FloatAt(line, 0, kLongestFrameSeconds);
            // FloatAt bounds the size either way, so a negative time has to be caught here; zero
            // is accepted.
            if (!seconds || *seconds < 0.0f) return Refused(where + " has no frame time");
            frame.seconds = *seconds;
            if (!ReadEvents(line, 1, frame.events)) {
                return Refused(where + " holds an event no session makes");
            }
            replay.frames.push_back(std::move(frame));
        } else if (line.is_object()) {
            std::vector<InputEvent> after;
            auto events = line.find("after");
            // An object after the header can only be the end line, and the "after" array is what
            // marks it as one.
            if (events == line.end() || !events->is_array() || !ReadEvents(*events, 0, after)) {
                return Refused(where + " is not the replay's end");
            }
            replay.end = line;
            ended = true;
        } else {
            return Refused(where + " is neither a frame nor the end");
        }
    }
    if (!haveHeader) return Refused("the replay has no header");
    // Reached when the text stops exactly between two lines, which the newline test in the loop
    // cannot notice.
    if (!ended) return Refused("the replay is cut short: it has no end line");
    return {std::move(replay), {}};
}

}  // namespace engine
