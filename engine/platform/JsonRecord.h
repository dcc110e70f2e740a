#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Stored records (the profile, the settings) are a few hundred bytes of flat JSON. A file far
// larger or far deeper is damage or hostile input, refused before it can cost memory or stack.
inline constexpr std::size_t kRecordMaxBytes = 1024 * 1024;
inline constexpr int kRecordMaxDepth = 16;

// The record's JSON object; none, with what was wrong said ("is empty", "is not valid JSON (...)",
// "is nested deeper than 16 levels", "holds a JSON array, not an object"), when there is none.
std::optional<nlohmann::json> ParseRecordObject(const std::string& content, std::string& problem);

}  // namespace engine
