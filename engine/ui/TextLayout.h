#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

// Where each letter of a Text goes in a rectangle (the text's local space, y up).
struct PlacedGlyph {
    char32_t codepoint;  // as drawn (see Font::Displayed)
    Vector2 pen;         // left end of the glyph on its baseline
};

// Lines a Text up in a rectangle: lines one font size apart, the block of lines aligned by
// Text::alignment, each line aligned on its own horizontally.
class TextLayout {
public:
    TextLayout(const Font& font, const Text& text, const Rect& area);

    // The size the text is drawn at: fontSize, or smaller with bestFit.
    float fontSize() const { return fontSize_; }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // The box around every line: as wide as the widest, as tall as the lines together.
    const Rect& bounds() const { return bounds_; }

private:
    float fontSize_ = 0.0f;
    std::vector<PlacedGlyph> glyphs_;
    Rect bounds_;
};

}  // namespace engine
