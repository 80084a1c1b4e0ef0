/*
 * Uploads triangles into a buffer and records their layout in a vertex array, so that drawing only
 * has to bind that array. Both objects belong to the mesh and need a current GL context when made,
 * drawn and deleted.
 */
#include "app/desktop/GlMesh.h"

#include <cstddef>

namespace {

void Attribute(GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    // With a buffer bound, the pointer argument is read as a byte offset into it.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

GlMesh::GlMesh(const std::vector<Vertex>& triangles) : _count(static_cast<GLsizei>(triangles.size())) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_buffer);
    // Bound before the attributes are described, because the vertex array bound at that time
    // records them together with their buffer.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Vertex)),
                 triangles.data(), GL_STATIC_DRAW);
    Attribute(0, 3, offsetof(Vertex, position));
    Attribute(1, 3, offsetof(Vertex, normal));
    Attribute(2, 2, offsetof(Vertex, uv));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlMesh::Draw() const {
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, _count);
}
