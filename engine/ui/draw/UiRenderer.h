#pragma once

#include <imgui.h>

#include <functional>
#include <glm/mat3x3.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/draw/GlTextureCache.h"
#include "engine/ui/draw/UiFontAtlas.h"

namespace engine {

class Camera;
class Image;
class SceneView;
class Text;
class World;

// Draws every canvas of a world with Dear ImGui, after the 3D scene. The host owns the ImGui
// context and its SDL and OpenGL3 backends; this only fills a draw list.
//
// Once, after ImGui::CreateContext():
//     engine::UiRenderer ui;
// Text is drawn with a UiFontAtlas: give it one baked elsewhere meanwhile with SetFont, or the
// first Draw bakes it. Each frame, between ImGui::NewFrame() and ImGui::Render(), with the GL
// context current:
//     ui.Draw(world, *ImGui::GetBackgroundDrawList(), ImGui::GetIO().DisplaySize);
// The world's screen (pixels) is mapped onto the display size, so a HiDPI framebuffer and
// ImGui's logical display agree. A letterboxing host passes the part of the display the world's
// screen covers as its size and top-left origin; nothing is drawn outside it. A SceneView is
// drawn through `drawSceneView`, called while ImGui renders the draw list, in the view's turn
// among the graphics. Destroy the renderer while the GL context is current (it deletes its sprite
// textures) and before the ImGui context.
class UiRenderer {
public:
    static constexpr float kBakedFontSize = UiFontAtlas::kBakedSize;

    UiRenderer();
    ~UiRenderer();

    // The font to draw with, baked on another thread; sent to the GPU on the next Draw.
    void SetFont(std::unique_ptr<UiFontAtlas> font) { font_ = std::move(font); }

    // Draws the camera's picture into a rectangle of the world's frame, in pixels from its
    // bottom left.
    using SceneViewDrawer =
        std::function<void(World& world, const Camera& camera, int x, int y, int w, int h)>;
    SceneViewDrawer drawSceneView;

    // Throws FontError when it must bake the font and DejaVu Sans Bold is missing.
    void Draw(World& world, ImDrawList& drawList, ImVec2 displaySize,
              ImVec2 displayOrigin = ImVec2(0.0f, 0.0f));

private:
    // What a scene view's draw callback needs when ImGui renders, after Draw has returned.
    struct SceneViewCall {
        UiRenderer* renderer;
        World* world;
        Ref<Camera> camera;
        // Framebuffer pixels, from the bottom left.
        int x, y, width, height;
    };

    void DrawSceneView(ImDrawList& drawList, World& world, const SceneView& view,
                       const glm::mat3& toDisplay, ImVec2 displaySize, ImVec2 displayOrigin);

    void DrawImage(ImDrawList& drawList, const Image& image, const glm::mat3& toDisplay);
    void DrawText(ImDrawList& drawList, const Text& text, const glm::mat3& toDisplay);

    std::unique_ptr<UiFontAtlas> font_;
    GlTextureCache textures_;
    // This frame's scene view calls; kept until the next Draw, after ImGui has rendered.
    std::vector<std::unique_ptr<SceneViewCall>> sceneViewCalls_;
};

}  // namespace engine
