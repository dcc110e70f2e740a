#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as exactly the value, so 1.05f is "1.05" rather
// than the double's "1.0499999523162842". Written with the C library, which every standard
// library the game builds with (emscripten's included) has in full.
std::string ShortestDecimal(float value);
std::string ShortestDecimal(double value);
// The float as the double its shortest decimal names: 1.05f as 1.05, for JSON records.
double ShortestDecimalValue(float value);

// The whole text as a number in the plain form ShortestDecimal writes: an optional '-', digits,
// a point, an exponent. Nothing for anything else: spaces, a '+', hexadecimal, "inf", "nan".
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace engine
