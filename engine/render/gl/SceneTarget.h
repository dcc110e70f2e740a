#pragma once

#include <memory>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// An offscreen colour and depth buffer the world is drawn into, then stretched into the frame
// with linear filtering. Drawn at fewer pixels than the frame, a weak GPU's fill rate pays for
// the smaller picture, and whatever is drawn over it afterwards (the UI) keeps the full
// resolution; drawn at the frame's size, it gives the world a depth buffer a frame without one
// lacks. Its storage is made on first use and remade only when the size changes.
class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Sizes the buffers to `width` x `height` pixels and returns the framebuffer to draw into.
    GLuint Use(int width, int height);
    // Copies the pixels of `source` from x, y (its bottom-left corner) over the whole colour,
    // so what is drawn next lies over that picture. Call after Use().
    void CopyFrom(GLuint source, int x, int y);
    // Stretches the colour over the rectangle of `target` (from its bottom-left corner) that
    // starts at x, y, with the depth test and blending off, alpha included.
    void StretchInto(GLuint target, int x, int y, int width, int height);

private:
    // Drawn with a small program of its own rather than glBlitFramebuffer: a software renderer
    // makes the blit's shaders afresh in every run, where a program of ours comes from its cache.
    struct Stretch;
    std::unique_ptr<Stretch> stretch_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::gl
