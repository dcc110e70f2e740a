/*
 * Turns colour text into a Color by one of two routes, chosen by the first character: after a '#'
 * the digits are decoded channel by channel, and other text is lowercased and looked up in a fixed
 * table. Both routes give nothing on failure rather than a fallback colour.
 */
#include "engine/math/HtmlColor.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// Names must be in lower case, since the lookup lowercases only its input. The array size has to
// match the entries: a spare slot would hold an empty name, which empty text would then match.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 0xff0000},       {"cyan", 0x00ffff},   {"blue", 0x0000ff},    {"darkblue", 0x0000a0},
    {"lightblue", 0xadd8e6}, {"purple", 0x800080}, {"yellow", 0xffff00},  {"lime", 0x00ff00},
    {"fuchsia", 0xff00ff},   {"white", 0xffffff},  {"silver", 0xc0c0c0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xffa500},  {"brown", 0xa52a2a},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> ParseHex(std::string_view digits) {
    // One digit per channel stands for that digit twice: "#f80" is "#ff8800".
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    const bool longForm = digits.size() == 6 || digits.size() == 8;
    if (!shortForm && !longForm) return std::nullopt;
    // Characters per channel: "f80" gives 3 channels of one digit, "ff880080" gives 4 channels of
    // two.
    const std::size_t width = shortForm ? 1 : 2;
    const std::size_t channels = digits.size() / width;
    // Starting from opaque black leaves alpha at 1 when the text has only three channels.
    Color color = colors::Black;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            std::optional<int> digit = HexDigit(digits[channel * width + i]);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        // Multiplying by 17 repeats the digit: 8 becomes 8 * 16 + 8 = 136, which is 0x88, and f
        // becomes 255.
        if (shortForm) value *= 17;
        color[static_cast<int>(channel)] = static_cast<float>(value) / 255.0f;
    }
    return color;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') return ParseHex(text.substr(1));
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which plain char can hold for non-ASCII bytes.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& named : kNamedColors) {
        if (named.name == lower) return ColorFromHex(named.rgb);
    }
    return std::nullopt;
}

}  // namespace engine
