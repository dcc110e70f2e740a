#include "engine/platform/sdl/SdlGlFrame.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/render/gl/GlApi.h"
#include "engine/runtime/World.h"

namespace engine {

SdlGlFrame::SdlGlFrame(const char* glslVersion) {
    ui_.drawSceneView = [this](World& world, const Camera& camera, int x, int y, int width,
                               int height) {
        renderer_.RenderView(world, camera, x, y, width, height);
    };
    ImGui_ImplOpenGL3_Init(glslVersion);
}

SdlGlFrame::~SdlGlFrame() {
    ImGui_ImplOpenGL3_Shutdown();
}

void SdlGlFrame::Draw(World& world, const WindowView& view,
                      const std::function<void()>& debugWindows) {
    const PixelRect& game = view.game;
    // The bars round a letterboxed game.
    glViewport(0, 0, view.drawableWidth, view.drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_.SetOrigin(game.x, game.y);
    renderer_.Render(world, game.width, game.height);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // ImGui's display is the window in points; the drawable may hold more pixels than SDL
    // tells it (a browser's canvas at the device's pixel ratio).
    ImGuiIO& io = ImGui::GetIO();
    if (io.DisplaySize.x > 0.0f && io.DisplaySize.y > 0.0f) {
        io.DisplayFramebufferScale =
            ImVec2(static_cast<float>(view.drawableWidth) / io.DisplaySize.x,
                   static_cast<float>(view.drawableHeight) / io.DisplaySize.y);
    }
    ImGui::NewFrame();
    // The game's rectangle in ImGui's display, whose origin is the top-left.
    ImVec2 display = io.DisplaySize;
    float perPixelX = display.x / static_cast<float>(view.drawableWidth);
    float perPixelY = display.y / static_cast<float>(view.drawableHeight);
    ImVec2 origin(game.x * perPixelX, (view.drawableHeight - game.y - game.height) * perPixelY);
    ImVec2 size(game.width * perPixelX, game.height * perPixelY);
    ui_.Draw(world, *ImGui::GetBackgroundDrawList(), size, origin);
    if (debugWindows) debugWindows();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
