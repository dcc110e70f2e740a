#pragma once

#include <imgui.h>

#include "engine/ui/Font.h"

namespace engine {

// The game font baked for the UI: DejaVu Sans Bold at kBakedSize, large so text stays crisp at
// any scale, in an atlas of its own (ImGui's keeps only its small default font for debug
// windows). Baking is CPU work that touches neither the ImGui nor the GL context, so a host
// bakes it on another thread while the window opens, white with the glyphs' coverage as alpha,
// the kind of texture the UI's sprites are. Upload, with the GL context current, sends it up and
// frees the CPU copy. Destroy it with the GL context current.
class UiFontAtlas {
public:
    static constexpr float kBakedSize = 96.0f;

    // Throws FontError when DejaVu Sans Bold is missing or cannot be baked.
    UiFontAtlas();
    ~UiFontAtlas();
    UiFontAtlas(const UiFontAtlas&) = delete;
    UiFontAtlas& operator=(const UiFontAtlas&) = delete;

    // Once; later calls do nothing.
    void Upload();

    const Font& font() const { return font_; }
    const ImFont& imFont() const { return *imFont_; }
    // Zero until uploaded.
    ImTextureID texture() const { return atlas_.TexID; }
    // A texel of full coverage, for untextured shapes drawn with the atlas bound.
    ImVec2 whiteUv() const { return atlas_.TexUvWhitePixel; }

private:
    // Declared first: the atlas reads the font file in place, so the file must outlive it.
    Font font_;
    ImFontAtlas atlas_;
    ImFont* imFont_ = nullptr;
    unsigned int textureName_ = 0;
};

}  // namespace engine
