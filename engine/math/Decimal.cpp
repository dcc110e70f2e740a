/*
 * Turns floating-point values into short text by printing with rising precision until the text
 * parses back to the same value. Parsing goes the other way: it screens length and characters
 * first, then lets strtod decide whether the whole text is one number.
 */
#include "engine/math/Decimal.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// `read` has to parse at Number's own precision, or the comparison would ask for too many digits.
// For 1.05f the tries give "1", "1" and "1.05", and strtof turns the last into the same float.
template <typename Number>
std::string Shortest(Number value, int mostDigits, Number (*read)(const char*, char**)) {
    char text[40];
    for (int digits = 1; digits < mostDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (read(text, nullptr) == value) return text;
    }
    // This many significant digits always read back as the value (or it is not a number).
    std::snprintf(text, sizeof text, "%.*g", mostDigits, static_cast<double>(value));
    return text;
}

}  // namespace

std::string ShortestDecimal(float value) {
    return Shortest<float>(value, 9, std::strtof);
}

std::string ShortestDecimal(double value) {
    return Shortest<double>(value, 17, std::strtod);
}

double ShortestDecimalValue(float value) {
    return std::strtod(ShortestDecimal(value).c_str(), nullptr);
}

std::optional<double> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    const char first = text.front();
    if (first != '-' && first != '.' && (first < '0' || first > '9')) return std::nullopt;
    for (char c : text) {
        bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        if (!allowed) return std::nullopt;
    }
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Text such as "1-2" or "1e" passes the character check, but strtod stops before its end.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace engine
