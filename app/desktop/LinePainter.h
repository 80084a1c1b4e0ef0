#pragma once

#include "app/desktop/GlMesh.h"
#include "app/desktop/GlProgram.h"

namespace engine {
class LineRenderer;
}

// Lays line renderers on the floor as flat ribbons, one quad a segment, with chevrons pointing
// along the line that move on with the material's "_MoveTime" (times its "_Speed", 1 without one).
class LinePainter {
  public:
    LinePainter();

    void Paint(const engine::LineRenderer& line, const Matrix4& viewProjection) const;

  private:
    GlProgram _program;
    GlMesh _quad;
};
