#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label in DejaVu Sans Bold, laid out in its RectTransform's rectangle (see TextLayout).
// Lines break only at '\n'; a line longer than the rectangle runs past it unless bestFit is on.
class Text final : public Graphic {
public:
    // UTF-8.
    std::string text;
    // The line height in reference units.
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Drawn behind the letters, outlineWidth reference units out; 0 draws none. Its alpha is
    // multiplied by the text's, so fading text fades its outline too.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    float outlineWidth = 0.0f;
    // Shrinks the text (never below bestFitMinSize) until every line fits the rectangle.
    bool bestFit = false;
    float bestFitMinSize = 10.0f;
};

}  // namespace engine
