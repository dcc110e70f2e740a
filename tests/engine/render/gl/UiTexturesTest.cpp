#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/draw/GlTextureCache.h"
#include "engine/ui/draw/UiFontAtlas.h"
#include "tests/engine/render/gl/OffscreenContext.h"

namespace {

class UiTexturesTest : public render_test::GlTest {};

GLuint NameOf(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id));
}

GLint Parameter(GLuint texture, GLenum parameter) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// The texel at (x, y) of level 0, read through a framebuffer, which OpenGL ES allows too.
std::array<int, 4> Texel(GLuint texture, int x, int y) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::array<std::uint8_t, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The UI's shader is compiled once for every kind of texture it samples, and a software
// renderer compiles at the first draw: the font atlas and the sprites must go up as one kind
// (one level, linear, clamped), the atlas white with the glyphs' coverage as alpha.
TEST_P(UiTexturesTest, TheFontAtlasAndSpritesGoUpAsOneKindOfTexture) {
    engine::UiFontAtlas font;
    font.Upload();
    auto sprite = std::make_shared<engine::Texture>("sprite", 8, 8);
    sprite->SetPixel(3, 4, engine::Color(0.0f, 0.5f, 1.0f, 1.0f));
    engine::GlTextureCache cache;
    const GLuint atlas = NameOf(font.texture());
    const GLuint spriteName = cache.NameFor(sprite);
    ASSERT_NE(atlas, 0u);
    for (GLuint texture : {atlas, spriteName}) {
        const std::string which = texture == atlas ? "font atlas" : "sprite";
        EXPECT_EQ(Parameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR) << which;
        EXPECT_EQ(Parameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR) << which;
        EXPECT_EQ(Parameter(texture, GL_TEXTURE_MAX_LEVEL), 0) << which;
        EXPECT_EQ(Parameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE) << which;
        EXPECT_EQ(Parameter(texture, GL_TEXTURE_SWIZZLE_A), GL_ALPHA) << which;
    }
    if (GetParam() == render_test::GlApi::DesktopCore33) {
        // The atlas's white texel is opaque white; its last row lies below every glyph.
        GLint width = 0;
        GLint height = 0;
        glBindTexture(GL_TEXTURE_2D, atlas);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glBindTexture(GL_TEXTURE_2D, 0);
        const ImVec2 white = font.whiteUv();
        EXPECT_EQ(
            Texel(atlas, static_cast<int>(white.x * width), static_cast<int>(white.y * height)),
            (std::array<int, 4>{255, 255, 255, 255}));
        EXPECT_EQ(Texel(atlas, width - 1, height - 1), (std::array<int, 4>{255, 255, 255, 0}));
    }
    EXPECT_EQ(Texel(spriteName, 3, 4), (std::array<int, 4>{0, 128, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiTexturesTest, render_test::kBothApis, render_test::ApiName);

}  // namespace
