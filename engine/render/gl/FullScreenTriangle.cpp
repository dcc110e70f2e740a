/*
 * Owns an empty vertex array and binds it for a draw of three vertices, leaving it bound
 * afterwards.
 */
#include "engine/render/gl/FullScreenTriangle.h"

namespace engine::gl {

FullScreenTriangle::FullScreenTriangle() {
    glGenVertexArrays(1, &emptyVertexArray_);
}

FullScreenTriangle::~FullScreenTriangle() {
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

void FullScreenTriangle::Draw() const {
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine::gl
