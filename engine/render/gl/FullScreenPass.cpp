/*
 * Issues draws of three or six vertices without attributes; the program in use must supply the
 * corners, and the empty vertex array stays bound afterwards.
 */
#include "engine/render/gl/FullScreenPass.h"

namespace engine::gl {

FullScreenPass::FullScreenPass() {
    glGenVertexArrays(1, &emptyVertexArray_);
}

FullScreenPass::~FullScreenPass() {
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

void FullScreenPass::DrawTriangle() const {
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void FullScreenPass::DrawQuad() const {
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace engine::gl
