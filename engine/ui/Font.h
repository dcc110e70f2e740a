#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A missing or unreadable font file.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Metrics of a TrueType font, for laying text out without a GPU. Sizes are line heights:
// a font at size s has lines s apart and its ascent and descent span s, as Dear ImGui sizes
// its fonts, so what is measured here matches what is drawn. Cheap to copy.
class Font {
public:
    // Inclusive codepoint ranges that text draws with; anything else shows as U+FFFD.
    static constexpr std::array<char32_t, 10> kGlyphRanges = {
        0x0020, 0x007E,  // Basic Latin
        0x00A0, 0x00FF,  // Latin-1 Supplement
        0x2022, 0x2022,  // bullet
        0x2026, 0x2026,  // ellipsis
        0xFFFD, 0xFFFD,  // replacement character
    };
    static constexpr char32_t kReplacement = 0xFFFD;

    // DejaVu Sans Bold, the game's font, from the fonts-dejavu-core package.
    static std::filesystem::path FindGameFont();
    static Font LoadGameFont();
    static Font FromFile(const std::filesystem::path& path);
    // TrueType data; throws FontError when it is not a font.
    explicit Font(std::vector<unsigned char> data, std::string name = "font");

    const std::string& name() const;
    const std::vector<unsigned char>& data() const;

    float Ascent(float size) const;
    float Advance(char32_t codepoint, float size) const;
    // The codepoint drawn for `codepoint`: itself when the font has it inside kGlyphRanges.
    char32_t Displayed(char32_t codepoint) const;
    // Width of a single line of UTF-8 text.
    float LineWidth(std::string_view utf8, float size) const;

    // UTF-8 to codepoints; a malformed sequence becomes one U+FFFD.
    static std::u32string Decode(std::string_view utf8);

private:
    struct Face;
    std::shared_ptr<const Face> face_;
};

}  // namespace engine
