#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// Reads a colour as web pages write it: "#RGB", "#RRGGBB", "#RGBA" or "#RRGGBBAA" in
// hexadecimal, or one of the common colour names (red, cyan, blue, darkblue, lightblue, purple,
// yellow, lime, fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive,
// navy, teal, aqua, magenta). Letters may be in either case. Anything else, spaces included,
// gives nothing.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
