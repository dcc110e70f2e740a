#pragma once

namespace engine {

// The drawable area in pixels, set by the host (headless hosts pick a size of their own).
class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    int width_ = 540;
    int height_ = 960;
};

}  // namespace engine
