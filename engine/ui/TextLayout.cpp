/*
 * Turns a Text into pen positions in one pass at construction. The string is split into lines
 * measured at size 1, the final size is chosen from those widths, and the block is then aligned
 * and each glyph placed. Because widths are kept per unit of size, best fit needs no repeated
 * measuring.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

struct Line {
    std::u32string codepoints;
    float unitWidth = 0.0f;  // at size 1
};

std::vector<Line> SplitLines(const Font& font, const std::string& utf8) {
    // Starting with one line means empty text still yields a line, which the constructor needs to
    // find a widest one. A trailing '\n' adds an empty last line that counts towards the height.
    std::vector<Line> lines(1);
    for (char32_t codepoint : Font::Decode(utf8)) {
        if (codepoint == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (codepoint == U'\r') continue;
        // Measuring the codepoint that is actually drawn keeps the widths right when the font
        // substitutes another.
        const char32_t shown = font.Displayed(codepoint);
        lines.back().codepoints.push_back(shown);
        lines.back().unitWidth += font.Advance(shown, 1.0f);
    }
    return lines;
}

// 0 for left or lower, 0.5 for centre or middle, 1 for right or upper.
float HorizontalFraction(TextAnchor anchor) {
    // Relies on TextAnchor listing three columns per row, top row first: MiddleRight is 5, so 5 %
    // 3 = 2 gives 1 here, and 5 / 3 = 1 gives 0.5 in VerticalFraction.
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
float VerticalFraction(TextAnchor anchor) {
    return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace

TextLayout::TextLayout(const Font& font, const Text& text, const Rect& area) {
    const std::vector<Line> lines = SplitLines(font, text.text);
    const float widestUnit =
        std::max_element(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            return a.unitWidth < b.unitWidth;
        })->unitWidth;
    const float lineCount = static_cast<float>(lines.size());

    // A negative or non-finite font size becomes 0.
    float size = std::isfinite(text.fontSize) ? std::max(text.fontSize, 0.0f) : 0.0f;
    if (text.bestFit) {
        // Widths grow linearly with the size, so the fitting size comes straight out.
        float fits = area.size.y / lineCount;
        if (widestUnit > 0.0f) fits = std::min(fits, area.size.x / widestUnit);
        // In a 200 by 100 area, two lines with a widest unit width of 5 allow min(50, 40) = 40.
        // The outer min comes last, so best fit never enlarges: a fontSize already below
        // bestFitMinSize is kept.
        size = std::min(size, std::max(fits, text.bestFitMinSize));
    }
    fontSize_ = size;

    const float blockHeight = lineCount * size;
    const float blockWidth = widestUnit * size;
    const float horizontal = HorizontalFraction(text.alignment);
    const float vertical = VerticalFraction(text.alignment);
    // For a 40-high block in a 100-high area starting at 0, the top lands at 100, 70 or 40 for
    // upper, middle or lower. When the block is taller than the area the spare height is negative,
    // and a middle block overflows equally at both ends.
    const float blockTop = area.min().y + blockHeight + (area.size.y - blockHeight) * vertical;
    bounds_ = Rect{{area.min().x + (area.size.x - blockWidth) * horizontal, blockTop - blockHeight},
                   {blockWidth, blockHeight}};

    const float ascent = font.Ascent(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // The pen sits on the baseline, one ascent below the top of its line.
        Vector2 pen(area.min().x + (area.size.x - line.unitWidth * size) * horizontal,
                    blockTop - static_cast<float>(i) * size - ascent);
        for (char32_t codepoint : line.codepoints) {
            glyphs_.push_back({codepoint, pen});
            pen.x += font.Advance(codepoint, size);
        }
    }
}

}  // namespace engine
