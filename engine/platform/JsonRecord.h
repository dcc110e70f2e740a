#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

class Storage;

// Stored records (the profile, the settings, the store's purchases) are a few hundred bytes of
// flat JSON, written compact. A file far deeper is damage or hostile input, refused before it
// can cost stack; the size limit is Storage's kRecordMaxBytes, shared by writer and reader.
inline constexpr int kRecordMaxDepth = 16;

// The record's JSON; none, with what was wrong said ("is empty", "is not valid JSON (...)",
// "is nested deeper than 16 levels", "holds a NUL byte"), when there is none. Anything after the
// JSON value, a NUL byte and junk included, makes the record damaged.
std::optional<nlohmann::json> ParseRecord(const std::string& content, std::string& problem);
// The same, for a record that must be a JSON object ("holds a JSON array, not an object").
std::optional<nlohmann::json> ParseRecordObject(const std::string& content, std::string& problem);

// A record as it is stored: compact JSON on one line; text that is not valid UTF-8 is written
// with replacement characters, never refused.
std::string RecordText(const nlohmann::json& record);

// What the readers of the profile, the settings and the store found in their file.
struct StoredRecord {
    enum class Outcome {
        Missing,
        Sound,
        // The content is wrong (or no file is in its place): to be kept aside.
        Damaged,
        // The read failed for a passing reason (no memory, an I/O error, no permission): the
        // file may be sound, so it must be left as it is and not saved over.
        NotReadThisTime,
    };
    Outcome outcome = Outcome::Missing;
    // Set when Sound.
    std::optional<nlohmann::json> document;
    // What was wrong, when Damaged or NotReadThisTime: "cannot be read (...)", "is empty", ...
    std::string problem;
};

// Removes the temporaries of the file's saves cut short, then reads the record within
// kRecordMaxBytes and parses it. Any JSON value, or only an object.
StoredRecord ReadStoredRecord(Storage& storage, const std::string& name);
StoredRecord ReadStoredObject(Storage& storage, const std::string& name);

}  // namespace engine
