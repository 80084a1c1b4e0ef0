/*
 * Draws each flat shape as the same unit quad, with one shader program that picks solid colour,
 * texture or disc by a uniform. The quad is uploaded once in the constructor; Paint then sets the
 * uniforms and draws.
 */
#include "app/desktop/FlatPainter.h"

// Locations 0 and 2 must match the position and uv attributes that GlMesh sets up.
const char* const FlatPainter::VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

namespace {

// The values of uFill are those of FlatPainter::Fill. For a disc, the distance from the centre is
// doubled, so that it reaches 1 at the middle of each side and the corners are cut off.
const char* FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform int uFill;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = uColor;
    if (uFill == 1) {
        color *= texture(uTexture, vUv);
    } else if (uFill == 2) {
        float fromCentre = length(vUv - vec2(0.5)) * 2.0;
        if (fromCentre > 1.0) {
            discard;
        }
        color.a *= smoothstep(1.0, 0.9, fromCentre);
    }
    if (color.a <= 0.0) {
        discard;
    }
    fragColor = color;
}
)";

} // namespace

FlatPainter::FlatPainter() : _program(VERTEX_SHADER, FRAGMENT), _quad(Shapes::Quad()) {
}

void FlatPainter::Paint(const Matrix4& transform, engine::Color color, Fill fill, GLuint texture) const {
    // Must come first, as the uniforms are set on the program in use.
    _program.Use();
    _program.Set("uTransform", transform);
    _program.Set("uColor", color);
    _program.Set("uFill", static_cast<int>(fill));
    if (fill == Fill::Texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        _program.Set("uTexture", 0);
    }
    _quad.Draw();
}
