#pragma once

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace render_test {

enum class GlApi { DesktopCore33, Es30 };

// A hidden window whose OpenGL context renders into an offscreen colour and depth buffer of
// the given size, bound as the framebuffer.
class OffscreenContext {
public:
    OffscreenContext(GlApi api, int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
    std::string error_;
};

// A test run once on an OpenGL 3.3 core context and once on OpenGL ES 3.0, which also proves
// the shaders are valid GLSL ES. Skipped without a display; a missing ES driver skips the ES
// run only.
class GlTest : public testing::TestWithParam<GlApi> {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override;
    void TearDown() override { context_.reset(); }

private:
    std::unique_ptr<OffscreenContext> context_;
};

// For INSTANTIATE_TEST_SUITE_P(Contexts, SomeGlTest, kBothApis, ApiName).
inline const auto kBothApis = testing::Values(GlApi::DesktopCore33, GlApi::Es30);
std::string ApiName(const testing::TestParamInfo<GlApi>& info);

}  // namespace render_test
