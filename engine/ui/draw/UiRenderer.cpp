/*
 * Turns a world's canvases into ImGui draw commands in two stages. Draw walks the canvases and
 * their graphics in order, composes one matrix per graphic from its local space to the display,
 * and hands it to the image, text or scene view path. Images and text become textured triangles at
 * once. A scene view only queues a callback, which runs when ImGui renders the list, so its data
 * is kept in the renderer until the next Draw. The font must be uploaded before either triangle
 * path reads its texture or white texel.
 */
#include "engine/ui/draw/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

ImVec2 ToImVec(const Vector2& v) {
    return ImVec2(v.x, v.y);
}

// The third component of 1 lets the matrix's translation column take effect; it is dropped again
// afterwards.
ImVec2 Apply(const glm::mat3& transform, const Vector2& point) {
    return ToImVec(Vector2(transform * Vector3(point, 1.0f)));
}

ImU32 Packed(const Color& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

// Widened to pointer size first, because ImTextureID is a pointer type here and a GL name is a
// narrower integer.
ImTextureID AsTextureId(unsigned int glName) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(glName));
}

// Canvas space (y up) to ImGui's display space (y down) through the screen's pixels.
glm::mat3 CanvasToDisplay(Canvas& canvas, const Screen& screen, ImVec2 displaySize,
                          ImVec2 displayOrigin) {
    const Vector2 perPixel(displaySize.x / static_cast<float>(screen.width()),
                           displaySize.y / static_cast<float>(screen.height()));
    // Display units per canvas unit. A 2000-pixel screen on a 1000-unit display gives 0.5 per
    // pixel; with a scale factor of 2 that makes 1.
    const Vector2 scale = perPixel * canvas.scaleFactor();
    const Vector2 origin = canvas.rectTransform().rect().min();
    // Column by column: x scale, flipped y scale, translation. The canvas's lowest y lands on the
    // display's bottom edge: with height 500, origin 0, scale 1 and a canvas from -250 to 250, y =
    // -250 gives 500 and y = 250 gives 0.
    return glm::mat3(Vector3(scale.x, 0.0f, 0.0f), Vector3(0.0f, -scale.y, 0.0f),
                     Vector3(displayOrigin.x - origin.x * scale.x,
                             displayOrigin.y + displaySize.y + origin.y * scale.y, 1.0f));
}

}  // namespace

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(World& world, ImDrawList& drawList, ImVec2 displaySize,
                      ImVec2 displayOrigin) {
    if (!font_) font_ = std::make_unique<UiFontAtlas>();
    font_->Upload();
    textures_.ReleaseUnused();
    // Frees what the previous frame's callbacks point to, so that frame's draw list must have been
    // rendered by now.
    sceneViewCalls_.clear();
    // ImGui takes two corners here, not a corner and a size.
    drawList.PushClipRect(displayOrigin,
                          ImVec2(displayOrigin.x + displaySize.x, displayOrigin.y + displaySize.y));
    for (const Ref<Canvas>& canvas : Canvas::InDrawOrder(world.scene())) {
        canvas->RefreshLayout();
        const glm::mat3 canvasToDisplay =
            CanvasToDisplay(*canvas, world.screen(), displaySize, displayOrigin);
        // Graphics come parents first and siblings in order: later ones are drawn on top.
        for (const Ref<Graphic>& graphic : canvas->GetComponentsInChildren<Graphic>()) {
            if (!graphic->enabled) continue;
            Ref<RectTransform> area = graphic->GetComponent<RectTransform>();
            if (!area) continue;
            // Read right to left: the graphic's own space to the canvas, then the canvas to the
            // display.
            const glm::mat3 toDisplay = canvasToDisplay * area->LocalToCanvas();
            if (auto image = graphic.As<Image>()) {
                DrawImage(drawList, *image, toDisplay);
            } else if (auto text = graphic.As<Text>()) {
                DrawText(drawList, *text, toDisplay);
            } else if (auto view = graphic.As<SceneView>()) {
                DrawSceneView(drawList, world, *view, toDisplay, displaySize, displayOrigin);
            }
        }
    }
    drawList.PopClipRect();
}

void UiRenderer::DrawImage(ImDrawList& drawList, const Image& image, const glm::mat3& toDisplay) {
    const Color color = image.DrawColor();
    if (color.a <= 0.0f) return;
    const std::vector<UiVertex> mesh = image.BuildMesh(image.GetComponent<RectTransform>()->rect());
    if (mesh.empty()) return;

    ImTextureID texture = font_->texture();
    Vector2 uvMin(font_->whiteUv().x, font_->whiteUv().y);
    // With both ends on the white texel, every vertex of an image without a sprite samples full
    // coverage and shows the plain colour.
    Vector2 uvMax = uvMin;
    if (image.sprite) {
        texture = AsTextureId(textures_.NameFor(image.sprite->texture()));
        uvMin = image.sprite->uvMin();
        uvMax = image.sprite->uvMax();
    }
    const ImU32 packed = Packed(color);
    drawList.PushTextureID(texture);
    // The mesh is a plain triangle list: PrimVtx writes one vertex and one index per call, so both
    // counts equal the mesh size and the loop must fill exactly that many.
    drawList.PrimReserve(static_cast<int>(mesh.size()), static_cast<int>(mesh.size()));
    for (const UiVertex& vertex : mesh) {
        // The mesh's 0-1 coordinates are stretched over the sprite's part of its texture: from
        // 0.25 to 0.75, a vertex at 0.2 samples 0.35.
        drawList.PrimVtx(Apply(toDisplay, vertex.position),
                         ToImVec(uvMin + (uvMax - uvMin) * vertex.uv), packed);
    }
    drawList.PopTextureID();
}

void UiRenderer::DrawSceneView(ImDrawList& drawList, World& world, const SceneView& view,
                               const glm::mat3& toDisplay, ImVec2 displaySize,
                               ImVec2 displayOrigin) {
    if (!drawSceneView || !view.camera || !view.camera->enabled) return;
    // The rectangle's corners on the display (y down), then in pixels of the world's frame (y up),
    // wherever on the framebuffer the host puts that frame.
    const Rect area = view.GetComponent<RectTransform>()->rect();
    ImVec2 low(displaySize.x, displaySize.y);
    ImVec2 high(0.0f, 0.0f);
    const Vector2 min = area.min();
    const Vector2 max = area.max();
    // All four corners are needed, since a rotated rectangle may have its extremes at any of them;
    // the view gets the upright box around them.
    for (const Vector2& corner : {min, max, Vector2(min.x, max.y), Vector2(max.x, min.y)}) {
        const ImVec2 at = Apply(toDisplay, corner);
        low = ImVec2(std::min(low.x, at.x), std::min(low.y, at.y));
        high = ImVec2(std::max(high.x, at.x), std::max(high.y, at.y));
    }
    const float perPointX = static_cast<float>(world.screen().width()) / displaySize.x;
    const float perPointY = static_cast<float>(world.screen().height()) / displaySize.y;
    auto call = std::make_unique<SceneViewCall>();
    call->renderer = this;
    call->world = &world;
    call->camera = view.camera;
    call->x = static_cast<int>(std::lround((low.x - displayOrigin.x) * perPointX));
    call->width = static_cast<int>(std::lround((high.x - low.x) * perPointX));
    // Measured up from the frame's bottom edge: on a display 500 high at origin 0 with a
    // 1000-pixel screen, a lower edge at 400 gives (500 - 400) * 2 = 200.
    call->y = static_cast<int>(std::lround((displayOrigin.y + displaySize.y - high.y) * perPointY));
    call->height = static_cast<int>(std::lround((high.y - low.y) * perPointY));
    if (call->width <= 0 || call->height <= 0) return;
    // ImGui takes a plain function pointer, so the lambda captures nothing and finds its data
    // through the command.
    drawList.AddCallback(
        [](const ImDrawList*, const ImDrawCmd* command) {
            const auto& call = *static_cast<const SceneViewCall*>(command->UserCallbackData);
            // Asked again, because the camera or the drawer may have gone between Draw and
            // rendering.
            if (!call.camera || !call.renderer->drawSceneView) return;
            call.renderer->drawSceneView(*call.world, *call.camera, call.x, call.y, call.width,
                                         call.height);
        },
        call.get());
    // The scene pass leaves the GL state its own way; ImGui sets up its own again.
    drawList.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    // Only the owning pointer moves; the call stays at the address the callback was given, even
    // when the vector grows.
    sceneViewCalls_.push_back(std::move(call));
}

void UiRenderer::DrawText(ImDrawList& drawList, const Text& text, const glm::mat3& toDisplay) {
    const Color color = text.DrawColor();
    if (color.a <= 0.0f || text.text.empty()) return;
    const TextLayout layout(font_->font(), text, text.GetComponent<RectTransform>()->rect());
    const ImFont& imFont = font_->imFont();
    // From baked size to wanted size: text of 24 from a font baked at 96 is scaled by 0.25.
    const float scale = layout.fontSize() / imFont.FontSize;
    // Written as a negation so that NaN is turned away too.
    if (!(scale > 0.0f)) return;
    // ImGui's glyph boxes hang from the line top, the baseline its rounded ascent below.
    const float baseline = std::round(imFont.Ascent);

    auto emit = [&](const Vector2& offset, ImU32 packed) {
        for (const PlacedGlyph& placed : layout.glyphs()) {
            const ImFontGlyph* glyph = imFont.FindGlyph(static_cast<ImWchar>(placed.codepoint));
            if (!glyph || !glyph->Visible) continue;
            const Vector2 pen = placed.pen + offset;
            const float left = pen.x + glyph->X0 * scale;
            const float right = pen.x + glyph->X1 * scale;
            // Glyph boxes count downward from the line top, the pen's space upward from the
            // baseline. With a baseline of 90 and a scale of 0.25, Y0 = 20 lies 17.5 above the pen
            // and Y1 = 110 lies 5 below it.
            const float top = pen.y - (glyph->Y0 - baseline) * scale;
            const float bottom = pen.y - (glyph->Y1 - baseline) * scale;
            drawList.PrimReserve(6, 4);
            drawList.PrimQuadUV(Apply(toDisplay, {left, top}), Apply(toDisplay, {right, top}),
                                Apply(toDisplay, {right, bottom}), Apply(toDisplay, {left, bottom}),
                                ImVec2(glyph->U0, glyph->V0), ImVec2(glyph->U1, glyph->V0),
                                ImVec2(glyph->U1, glyph->V1), ImVec2(glyph->U0, glyph->V1), packed);
        }
    };

    drawList.PushTextureID(font_->texture());
    if (text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f) {
        // Eight copies around the letters make the outline.
        Color outline = text.outlineColor;
        // The outline fades with the text: 0.8 under a text alpha of 0.5 becomes 0.4.
        outline.a *= color.a;
        const ImU32 packed = Packed(outline);
        const float w = text.outlineWidth;
        // Scaled by the square root of a half, so the diagonal copies lie as far out as the
        // straight ones: a width of 2 gives about 1.41 on each axis.
        const float d = w * 0.70710678f;
        for (const Vector2& offset :
             {Vector2(w, 0), Vector2(-w, 0), Vector2(0, w), Vector2(0, -w), Vector2(d, d),
              Vector2(-d, d), Vector2(d, -d), Vector2(-d, -d)}) {
            emit(offset, packed);
        }
    }
    // Last, so the letters cover the inner parts of the outline copies.
    emit(Vector2(0.0f), Packed(color));
    drawList.PopTextureID();
}

}  // namespace engine
