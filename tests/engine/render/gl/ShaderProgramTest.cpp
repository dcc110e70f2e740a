/*
 * Builds shader programs in a real GL context, once per API in kBothApis, and checks that valid
 * sources are accepted while a broken fragment shader throws an error naming the program, the
 * stage and the compiler's complaint.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/render/gl/ShaderProgram.h"
#include "tests/engine/render/gl/OffscreenContext.h"

using engine::gl::ShaderProgram;

namespace {

class ShaderProgramTest : public render_test::GlTest {};

const char* kVertex = "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }";
const char* kFragment = "out vec4 color; void main() { color = vec4(1.0); }";

TEST_P(ShaderProgramTest, ReportsWhichShaderFailedAndWhy) {
    EXPECT_NO_THROW(ShaderProgram("plain", kVertex, kFragment));
    try {
        // The undeclared identifier is also the word searched for in the message, which shows that
        // the compiler's log was passed on.
        ShaderProgram("broken", kVertex, "out vec4 color; void main() { color = missing; }");
        ADD_FAILURE() << "a fragment shader that does not compile was accepted";
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("broken (fragment)"), std::string::npos) << message;
        EXPECT_NE(message.find("missing"), std::string::npos) << "the compiler's log: " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShaderProgramTest, render_test::kBothApis, render_test::ApiName);

}  // namespace
