/*
 * Guards the recursive JSON parser with a flat scan of the brackets, so that a line too deep and a
 * malformed one both come back as a discarded value.
 */
#include "engine/runtime/JsonLine.h"

namespace engine {

bool NestsWithin(std::string_view line, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : line) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 1, "[1]" passes and "[[" stops at its second bracket.
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is skipped, since the unsigned count would wrap; the
            // parser refuses it later.
            --depth;
        }
    }
    return true;
}

nlohmann::ordered_json ParseJsonLine(std::string_view line, std::size_t maxDepth) {
    if (!NestsWithin(line, maxDepth)) return nlohmann::ordered_json::value_t::discarded;
    return nlohmann::ordered_json::parse(line.begin(), line.end(), nullptr, false);
}

}  // namespace engine
