#include "engine/ui/draw/UiFontAtlas.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/render/gl/GlApi.h"
#include "engine/ui/draw/UiTextureUpload.h"

namespace engine {

namespace {

// The glyph ranges ImGui bakes: the ones text is laid out with, zero-terminated. ImGui keeps
// the pointer, so the array lives as long as the program.
constexpr auto kImGuiRanges = [] {
    std::array<ImWchar, Font::kGlyphRanges.size() + 1> ranges{};
    for (std::size_t i = 0; i < Font::kGlyphRanges.size(); ++i)
        ranges[i] = static_cast<ImWchar>(Font::kGlyphRanges[i]);
    return ranges;
}();

ImTextureID AsTextureId(unsigned int glName) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(glName));
}

}  // namespace

UiFontAtlas::UiFontAtlas() : font_(Font::LoadGameFont()) {
    // Its own atlas draws no mouse cursors.
    atlas_.Flags |= ImFontAtlasFlags_NoMouseCursors;
    ImFontConfig config;
    // Large glyphs need no sub-pixel oversampling, and it would triple the atlas.
    config.OversampleH = 1;
    config.OversampleV = 1;
    // The font keeps its file; the atlas reads it in place instead of holding a second copy.
    config.FontDataOwnedByAtlas = false;
    std::snprintf(config.Name, sizeof(config.Name), "%s", font_.name().c_str());
    const std::vector<unsigned char>& data = font_.data();
    imFont_ = atlas_.AddFontFromMemoryTTF(const_cast<unsigned char*>(data.data()),
                                          static_cast<int>(data.size()), kBakedSize, &config,
                                          kImGuiRanges.data());
    if (!imFont_ || !atlas_.Build()) throw FontError("Dear ImGui could not bake " + font_.name());
    // The glyphs are baked: what they were baked from is not needed again.
    atlas_.ClearInputData();
    // White with the coverage as alpha, made here rather than on the thread that uploads it.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas_.GetTexDataAsRGBA32(&pixels, &width, &height);
}

UiFontAtlas::~UiFontAtlas() {
    if (textureName_ != 0) glDeleteTextures(1, &textureName_);
}

void UiFontAtlas::Upload() {
    if (textureName_ != 0) return;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas_.GetTexDataAsRGBA32(&pixels, &width, &height);
    textureName_ = UploadUiTexture(pixels, width, height);
    atlas_.SetTexID(AsTextureId(textureName_));
    // The driver has its copy.
    atlas_.ClearTexData();
}

}  // namespace engine
