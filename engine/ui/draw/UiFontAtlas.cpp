#include "engine/ui/draw/UiFontAtlas.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/render/gl/GlApi.h"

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
}

UiFontAtlas::~UiFontAtlas() {
    if (textureName_ != 0) glDeleteTextures(1, &textureName_);
}

void UiFontAtlas::Upload() {
    if (textureName_ != 0) return;
    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    atlas_.GetTexDataAsAlpha8(&coverage, &width, &height);

    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &textureName_);
    glBindTexture(GL_TEXTURE_2D, textureName_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gl::IsDesktopGl()) {
        // One channel, read as white with the coverage as alpha, as ImGui's shader expects.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        // WebGL has no swizzle; luminance and alpha take two bytes where RGBA takes four.
        std::vector<unsigned char> pairs(static_cast<std::size_t>(width) * height * 2, 255);
        for (std::size_t i = 0; i < pairs.size() / 2; ++i)
            pairs[2 * i + 1] = coverage[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, pairs.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    atlas_.SetTexID(AsTextureId(textureName_));
    // The driver has its copy.
    atlas_.ClearTexData();
}

}  // namespace engine
