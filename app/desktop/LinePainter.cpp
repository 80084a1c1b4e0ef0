#include "app/desktop/LinePainter.h"

#include "app/desktop/FlatPainter.h"
#include "engine/media/LineRenderer.h"

namespace {

// The chevrons are bands slanted back from the ribbon's middle to its edges, so that their tips
// point along the line. `uStart` is how many chevrons the segment's start lies along the line,
// less the scroll, and `uLength` the segment's length in chevrons.
const char* FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uArrowColor;
uniform float uStart;
uniform float uLength;
out vec4 fragColor;
void main() {
    float along = uStart + vUv.x * uLength;
    float fromMiddle = abs(vUv.y * 2.0 - 1.0);
    fragColor = fract(along + fromMiddle * 0.5) < 0.35 ? uArrowColor : uColor;
}
)";

// A chevron is this many ribbon widths long, gap included.
constexpr float CHEVRON_WIDTHS = 1.5f;
constexpr float ARROW_LIGHTEN = 0.7f;
constexpr float DEFAULT_SPEED = 1;
constexpr engine::Color ARROW_WHITE{1, 1, 1, 1};

// The quad (x and y from -0.5 to 0.5) stretched over the segment from `a` to `b`, `width` across
// on the floor.
Matrix4 SegmentPose(engine::Vector3 a, engine::Vector3 b, float width) {
    engine::Vector3 along = b - a;
    engine::Vector3 across = engine::Vector3::Cross(engine::Vector3::Up(), along).Normalized() * width;
    engine::Vector3 middle = (a + b) * 0.5f;
    Matrix4 pose;
    const engine::Vector3 columns[] = {along, across, engine::Vector3::Up(), middle};
    for (int column = 0; column < 4; ++column) {
        pose.At(0, column) = columns[column].x;
        pose.At(1, column) = columns[column].y;
        pose.At(2, column) = columns[column].z;
    }
    return pose;
}

} // namespace

LinePainter::LinePainter() : _program(FlatPainter::VERTEX_SHADER, FRAGMENT), _quad(Shapes::Quad()) {
}

void LinePainter::Paint(const engine::LineRenderer& line, const Matrix4& viewProjection) const {
    const engine::Material& material = line.GetMaterial();
    float chevron = line.Width() * CHEVRON_WIDTHS;
    if (chevron <= 0) {
        return;
    }
    float speed = material.HasFloat(engine::LineRenderer::SPEED)
                      ? material.GetFloat(engine::LineRenderer::SPEED)
                      : DEFAULT_SPEED;
    _program.Use();
    _program.Set("uColor", material.GetColor());
    _program.Set("uArrowColor", engine::Color::Lerp(material.GetColor(), ARROW_WHITE, ARROW_LIGHTEN));
    float start = -material.GetFloat(engine::LineRenderer::MOVE_TIME) * speed;
    const std::vector<engine::Vector3>& points = line.Positions();
    for (std::size_t i = 1; i < points.size(); ++i) {
        float length = engine::Vector3::Distance(points[i - 1], points[i]) / chevron;
        if (length <= 0) {
            continue;
        }
        _program.Set("uTransform", viewProjection * SegmentPose(points[i - 1], points[i], line.Width()));
        _program.Set("uStart", start);
        _program.Set("uLength", length);
        _quad.Draw();
        start += length;
    }
}
