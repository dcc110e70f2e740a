/*
 * Sets up a hidden SDL window with an OpenGL context and an offscreen framebuffer for tests to
 * draw into, and decides whether a test runs, skips or fails when that does not work. Failures are
 * kept as an error text rather than thrown, and an empty text means ready.
 */
#include "tests/engine/render/gl/OffscreenContext.h"

#include <cstdlib>
#include <string_view>

#include "engine/render/gl/LeakChecks.h"

namespace render_test {

namespace {

bool VideoReady(std::string& error) {
    // Runs once per process: later calls reuse the first outcome, so a failed start is not tried
    // again.
    static const std::string failure = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
        if (SDL_GL_LoadLibrary(nullptr) != 0) return std::string(SDL_GetError());
        return std::string();
    }();
    error = failure;
    return failure.empty();
}

}  // namespace

OffscreenContext::OffscreenContext(GlApi api, int width, int height) {
    if (!VideoReady(error_)) return;
    bool es = api == GlApi::Es30;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    window_ =
        SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // Also covers a failed window, since the context is then still null.
    if (!context_) {
        error_ = SDL_GetError();
        return;
    }
    engine::gl::PinOpenGlDrivers();
    // Pixels of a hidden window are not reliably kept, so drawing goes to renderbuffers instead.
    // The framebuffer stays bound for the test.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(2, renderbuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers_[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "offscreen framebuffer incomplete";
    }
}

OffscreenContext::~OffscreenContext() {
    if (context_) {
        // GL objects need the context still alive, and the context goes before its window.
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

void GlTest::SetUp() {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    context_ = std::make_unique<OffscreenContext>(GetParam(), kWidth, kHeight);
    // Must come before the assertion: a missing ES context skips, while a missing desktop one
    // fails.
    if (!context_->ready() && GetParam() == GlApi::Es30) {
        GTEST_SKIP() << "no OpenGL ES 3.0 here: " << context_->error();
    }
    ASSERT_TRUE(context_->ready()) << context_->error();
}

std::string ApiName(const testing::TestParamInfo<GlApi>& info) {
    return info.param == GlApi::Es30 ? "OpenGLES30" : "OpenGL33Core";
}

}  // namespace render_test
