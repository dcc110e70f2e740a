#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// One line of a line-based JSON file read from outside (a replay, the analytics log). The
// parser recurses once per nesting level, so a hostile line nested a hundred thousand deep
// would overflow the stack: the nesting is counted first, without recursion, and a line
// deeper than `maxDepth` is refused like any other bad line. Never throws; a refused or
// broken line reads as a discarded value (is_discarded()).
nlohmann::ordered_json ParseJsonLine(std::string_view line, std::size_t maxDepth);

// Whether the line's arrays and objects nest at most `maxDepth` deep (brackets inside strings
// do not count).
bool NestsWithin(std::string_view line, std::size_t maxDepth);

}  // namespace engine
