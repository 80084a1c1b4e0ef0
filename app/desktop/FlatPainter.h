#pragma once

#include "app/desktop/GlMesh.h"
#include "app/desktop/GlProgram.h"

// Paints unlit quads: images, sprites, text and the stick's circles, on the screen or in the world.
class FlatPainter {
  public:
    enum class Fill { Solid = 0, Texture = 1, Disc = 2 };
    // Takes the unit quad through the uniform uTransform and hands its uv to the fragment stage as vUv.
    static const char* const VERTEX_SHADER;

    FlatPainter();

    // `transform` takes the unit quad (Shapes::Quad) to clip space. A texture is tinted by the colour.
    void Paint(const Matrix4& transform, engine::Color color, Fill fill = Fill::Solid,
               GLuint texture = 0) const;

  private:
    GlProgram _program;
    GlMesh _quad;
};
