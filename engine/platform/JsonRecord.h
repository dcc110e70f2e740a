#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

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

}  // namespace engine
