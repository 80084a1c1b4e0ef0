#pragma once

#include "app/desktop/Shapes.h"

#include <epoxy/gl.h>

#include <vector>

// Triangles uploaded once to the graphics card, drawn with the vertex layout every program of the
// desktop player shares: position at 0, normal at 1, uv at 2.
class GlMesh {
  public:
    explicit GlMesh(const std::vector<Vertex>& triangles);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

  private:
    GLuint _vertexArray = 0;
    GLuint _buffer = 0;
    GLsizei _count = 0;
};
