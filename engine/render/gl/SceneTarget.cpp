#include "engine/render/gl/SceneTarget.h"

#include <string>

#include "engine/render/gl/FullScreenPass.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

namespace {

#ifdef GL_BGRA
constexpr GLenum kDesktopPixelOrder = GL_BGRA;
#else
// OpenGL ES headers (the browser's) have no BGRA, and no ES context takes that branch.
constexpr GLenum kDesktopPixelOrder = GL_RGBA;
#endif

// Kept to what Mesa's llvmpipe recognises as a plain texture fetch, which it then runs as a
// row-by-row copy with filtering instead of as a shader (about a tenth of a level's raster time
// on two cores): a rectangle of two triangles, no depth buffer in the frame, the texture and
// the frame in its 8-bit BGRA formats, and the texel written as it is (that path swaps red and
// blue in a vec4 built from its parts). The texture's alpha is the frame's: the renderer keeps
// it opaque.
const char* kStretchVertex = R"(
out vec2 vUv;

void main() {
    vec2 corner = FullScreenQuadCorner();
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(uScene, vUv);
}
)";

}  // namespace

struct SceneTarget::Stretch {
    ShaderProgram program{"scene stretch", std::string(FullScreenPass::kQuadGlsl) + kStretchVertex,
                          kStretchFragment};
    FullScreenPass quad;
};

SceneTarget::SceneTarget() = default;

SceneTarget::~SceneTarget() {
    if (framebuffer_ == 0) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

GLuint SceneTarget::Use(int width, int height) {
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        stretch_ = std::make_unique<Stretch>();
        stretch_->program.BindSampler("uScene", 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        // OpenGL ES 3.0 (and so WebGL 2) renders into RGB8: ES copies a frame into a texture
        // only when the texture has no channel the frame lacks (CopyFrom), and a web canvas
        // has no alpha. Desktop OpenGL lets the driver pick the layout of the BGRA pixels it is
        // given, which Mesa keeps as BGRA, the order its fast texture copies read (see the
        // stretch program).
        bool desktop = IsDesktopGl();
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, desktop ? GL_RGBA : GL_RGB8, width, height, 0,
                     desktop ? kDesktopPixelOrder : GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    return framebuffer_;
}

void SceneTarget::CopyFrom(GLuint source, int x, int y) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width_, height_);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneTarget::StretchInto(GLuint target, int x, int y, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stretch_->program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    stretch_->quad.DrawQuad();
}

}  // namespace engine::gl
