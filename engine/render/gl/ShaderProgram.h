#pragma once

#include "engine/render/gl/GlApi.h"

#include <string>

namespace engine::gl {

// A linked vertex and fragment shader. Sources are written without a #version line: the
// program puts "#version 330 core" in front on desktop OpenGL, and "#version 300 es" with
// precision defaults on OpenGL ES, so the same text runs on both. Throws std::runtime_error with
// the compiler's log when a stage does not compile or the program does not link.
class ShaderProgram {
public:
    // `name` only labels error messages.
    ShaderProgram(const std::string& name, const std::string& vertexSource,
                  const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // -1 when the uniform is absent or unused (setting it then does nothing).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    // Points the named uniform block at a binding point; absent blocks are skipped.
    void BindBlock(const char* name, GLuint binding) const;
    // Points the named sampler at a texture unit.
    void BindSampler(const char* name, GLint unit) const;

private:
    GLuint program_ = 0;
};

}  // namespace engine::gl
