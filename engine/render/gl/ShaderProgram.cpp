/*
 * Turns a pair of GLSL sources into a linked program and wires its uniform blocks and samplers by
 * name. The constructor compiles each stage through Compile, which puts the context's header in
 * front, then links them; a failure at either step frees the GL objects made so far and throws
 * with the driver's log. The context must be current from construction to destruction, since both
 * call OpenGL.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine::gl {

namespace {

std::string Header() {
    if (IsDesktopGl()) return "#version 330 core\n";
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

// The reported length counts the closing null and is 0 when there is no log; at least one zeroed
// char keeps the result a valid, possibly empty, string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    // The header goes first because GLSL allows only comments and white space before #version.
    std::string text = Header() + source;
    const char* pointer = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + name +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws never reaches the destructor, so the vertex shader has to be
        // freed here.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion, and go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error("shader " + name + " does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

void ShaderProgram::BindBlock(const char* name, GLuint binding) const {
    GLuint index = glGetUniformBlockIndex(program_, name);
    // A block the linker dropped as unused has no index either, so it is skipped too.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program_, index, binding);
}

void ShaderProgram::BindSampler(const char* name, GLint unit) const {
    // glUniform1i writes to the program in use, so this one is made current and stays so
    // afterwards.
    glUseProgram(program_);
    glUniform1i(Uniform(name), unit);
}

}  // namespace engine::gl
