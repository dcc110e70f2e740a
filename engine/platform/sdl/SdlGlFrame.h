#pragma once

#include <functional>

#include "engine/platform/sdl/WindowView.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/draw/UiRenderer.h"

namespace engine {

class World;

// What a host draws each frame on its window's context, and the drawing: the world through the
// 3D renderer in the game's rectangle (black bars round it), the UI canvas over it, then the
// debug windows, all through Dear ImGui's OpenGL side. It holds every GPU resource the frame
// uses, so a host whose context was lost makes a new one.
class SdlGlFrame {
public:
    // Makes the renderers and ImGui's OpenGL side on the current context, whose shaders are
    // written for `glslVersion` ("#version 330 core"). Throws what the renderer throws (too old a
    // context), having made nothing.
    explicit SdlGlFrame(const char* glslVersion);
    ~SdlGlFrame();
    SdlGlFrame(const SdlGlFrame&) = delete;
    SdlGlFrame& operator=(const SdlGlFrame&) = delete;

    // Draws the world's frame into the drawable; the host swaps it.
    void Draw(World& world, const WindowView& view, const std::function<void()>& debugWindows);

    gl::Renderer& renderer() { return renderer_; }
    UiRenderer& ui() { return ui_; }

private:
    gl::Renderer renderer_;
    UiRenderer ui_;
};

}  // namespace engine
