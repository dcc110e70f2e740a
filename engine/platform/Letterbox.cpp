#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect Letterbox(int width, int height, float aspect) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) return {0, 0, width, height};
    // Rounded to whole pixels; a bar of less than a pixel is no bar.
    int fittedWidth = static_cast<int>(std::lround(height * static_cast<double>(aspect)));
    int fittedHeight = height;
    if (fittedWidth > width) {
        fittedWidth = width;
        fittedHeight = static_cast<int>(std::lround(width / static_cast<double>(aspect)));
    }
    fittedWidth = std::clamp(fittedWidth, 1, width);
    fittedHeight = std::clamp(fittedHeight, 1, height);
    return {(width - fittedWidth) / 2, (height - fittedHeight) / 2, fittedWidth, fittedHeight};
}

}  // namespace engine
