/*
 * Paints the world from a DrawList in a fixed order: solid lit shapes first, which fill the depth
 * buffer, then lines, effects, limit markers and world canvases, which are tested against that
 * depth but leave it unchanged. Solid shapes go through the lit program with a pose and a normal
 * matrix; the flat pieces other than lines end in DrawSprite, which turns them to the camera. Draw
 * keeps the view in `_view` for these helpers, so they rely on a Draw call in progress.
 */
#include "app/desktop/SceneDrawer.h"

#include "app/desktop/DrawList.h"
#include "app/desktop/FilledSpan.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/goods/objects/CarriedGoods.h"

#include <algorithm>
#include <cmath>

namespace {

// Normals have a matrix of their own because an uneven scale in uModel would tilt them off their
// faces.
const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// A sun from behind the camera's left shoulder and a sky that lights faces turned up more than
// faces turned down, so that every side of a box reads apart.
const char* FRAGMENT = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    float sun = max(dot(normal, uToSun), 0.0);
    float sky = 0.5 + 0.5 * normal.y;
    fragColor = vec4(uColor.rgb * (0.22 + 0.28 * sky + 0.6 * sun), uColor.a);
}
)";

// Points from the scene to the sun. It is not of unit length, so Draw normalises it before the
// shader takes dot products with it.
constexpr engine::Vector3 TO_SUN{-0.35f, 0.85f, -0.4f};

// Effects have no look of their own: a few puffs rising from the effect's place.
constexpr int PUFFS = 4;
constexpr float PUFF_SIZE = 0.3f;
constexpr float PUFF_RISE = 1.2f;
constexpr float PUFF_SPREAD = 0.3f;
// How long a puff takes to rise by PUFF_RISE and fade out before it starts again at the bottom.
constexpr float PUFF_SECONDS = 0.8f;
constexpr engine::Color PUFF_COLOR{1, 1, 0.85f, 0.8f};

// The limit marker floats above the top of its full stack.
constexpr float MARKER_RAISE = 0.6f;
constexpr engine::Color MARKER_COLOR{0.9f, 0.15f, 0.1f, 1};
constexpr const char* MARKER_LABEL = "MAX";

// Labels are rasterised at this line height, then scaled to their size in the world.
constexpr int WORLD_LABEL_PIXELS = 48;
// A world canvas is laid out at 100 canvas units to the metre.
constexpr float WORLD_UNITS_PER_FONT_UNIT = 0.01f;

} // namespace

// The painter and the text cache are held by reference and must outlive the drawer.
SceneDrawer::SceneDrawer(FlatPainter& flat, TextCache& text)
    : _flat(flat), _text(text), _lit(VERTEX, FRAGMENT), _box(Shapes::Box()), _cylinder(Shapes::Cylinder()),
      _sphere(Shapes::Sphere()), _tube(Shapes::Tube()), _dome(Shapes::Dome()), _plane(Shapes::Plane()) {
}

void SceneDrawer::Draw(const DrawList& list, const CameraView& view, float gameTime) {
    // Points at the caller's view, which has to live until the drawing below is done.
    _view = &view;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    _lit.Use();
    _lit.Set("uViewProjection", view.viewProjection);
    _lit.Set("uToSun", TO_SUN.Normalized());
    for (const engine::Renderer* renderer : list.renderers) {
        DrawRenderer(*renderer);
    }
    // Flat pieces are still hidden by solid shapes in front of them, but no longer write depth.
    // Otherwise a half-clear puff could cut out what is drawn behind it later, and a marker's
    // label, which shares its plate's centre, could lose the depth test to the plate. Among
    // themselves, later pieces cover earlier ones.
    glDepthMask(GL_FALSE);
    for (const engine::LineRenderer* line : list.lines) {
        _lines.Paint(*line, view.viewProjection);
    }
    for (const engine::ParticleSystem* effect : list.particles) {
        DrawEffect(effect->GetTransform().Position(), gameTime);
    }
    for (const CarriedMaxIdentifier* marker : list.limitMarkers) {
        DrawLimitMarker(marker->GetTransform().Position(), {marker->Size().x, marker->Size().y});
    }
    for (const UiElement& element : list.worldUi) {
        DrawWorldUi(element);
    }
    // Clearing the depth buffer obeys this mask too: left off, the next clear would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void SceneDrawer::DrawRenderer(const engine::Renderer& renderer) {
    const engine::Transform& transform = renderer.GetTransform();
    engine::Vector3 position = transform.Position();
    engine::Quaternion rotation = transform.Rotation();
    engine::Vector3 scale = transform.LossyScale();
    engine::Color color = renderer.GetMaterial().GetColor();
    using Mesh = engine::Renderer::Mesh;
    if (renderer.GetMesh() == Mesh::Capsule) {
        DrawCapsule(position, rotation, scale, color);
        return;
    }
    // The mesh's enum value is the index here, so the order must follow the enum. The null entry
    // takes the place of the capsule, which has returned above.
    const GlMesh* meshes[] = {&_box, &_cylinder, &_sphere, nullptr, &_plane};
    DrawShape(*meshes[static_cast<int>(renderer.GetMesh())], Matrix4::Pose(position, rotation, scale),
              NormalMatrix(rotation, scale), color);
}

// The ends stay round however high the capsule is scaled: a tube between two domes as wide as it.
void SceneDrawer::DrawCapsule(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale,
                              engine::Color color) {
    // The height of both ends together, at most the capsule's own. At scale (1, 2, 1) it is 1,
    // which leaves a tube 1 long from y = -0.5 to 0.5; the half-unit domes on it bring the ends to
    // -1 and 1. At scale (1, 0.5, 1) no tube is left and the two domes meet as a flattened ball.
    float capHeight = std::min({scale.y, std::fabs(scale.x), std::fabs(scale.z)});
    float tubeLength = scale.y - capHeight;
    engine::Vector3 halfTube = rotation * engine::Vector3{0, tubeLength / 2, 0};
    if (tubeLength > 0) {
        engine::Vector3 tubeScale{scale.x, tubeLength, scale.z};
        DrawShape(_tube, Matrix4::Pose(position, rotation, tubeScale), NormalMatrix(rotation, tubeScale),
                  color);
    }
    for (float end : {1.0f, -1.0f}) {
        // A negative height mirrors the dome downwards for the lower end, and NormalMatrix keeps
        // that sign, so its normals turn down with it.
        engine::Vector3 domeScale{scale.x, capHeight * end, scale.z};
        DrawShape(_dome, Matrix4::Pose(position + halfTube * end, rotation, domeScale),
                  NormalMatrix(rotation, domeScale), color);
    }
}

void SceneDrawer::DrawShape(const GlMesh& mesh, const Matrix4& pose, const std::array<float, 9>& normals,
                            engine::Color color) {
    _lit.Set("uModel", pose);
    _lit.Set("uNormalMatrix", normals);
    _lit.Set("uColor", color);
    mesh.Draw();
}

void SceneDrawer::DrawEffect(engine::Vector3 position, float gameTime) {
    for (int i = 0; i < PUFFS; ++i) {
        // The puffs share one cycle, a quarter apart. At gameTime 1 the first is at 1 / 0.8 =
        // 1.25, so phase 0.25: it has risen 0.3 and its alpha is 0.8 * 0.75 = 0.6. A puff drops
        // back to the bottom when it has faded to nothing, so the jump is not seen. While gameTime
        // stands still, so do the puffs.
        float phase = std::fmod(gameTime / PUFF_SECONDS + static_cast<float>(i) / PUFFS, 1.0f);
        float angle = 2 * engine::PI * static_cast<float>(i) / PUFFS;
        engine::Vector3 at = position + engine::Vector3{std::cos(angle) * PUFF_SPREAD, phase * PUFF_RISE,
                                                        std::sin(angle) * PUFF_SPREAD};
        engine::Color color = PUFF_COLOR;
        color.a *= 1 - phase;
        DrawSprite(at, {PUFF_SIZE, PUFF_SIZE}, color, FlatPainter::Fill::Disc);
    }
}

void SceneDrawer::DrawLimitMarker(engine::Vector3 position, engine::Vector2 size) {
    engine::Vector3 centre = position + engine::Vector3{0, MARKER_RAISE, 0};
    DrawSprite(centre, size, MARKER_COLOR);
    std::vector<engine::TextRun> runs{{MARKER_LABEL, engine::Color{}, "", -1, 0}};
    if (const TextTexture* label = _text.Get(runs, WORLD_LABEL_PIXELS, engine::Text::Alignment::Center)) {
        DrawLabel(*label, centre, size.y * 0.8f);
    }
}

void SceneDrawer::DrawWorldUi(const UiElement& element) {
    const engine::Transform& transform = element.Element().GetTransform();
    engine::Vector3 centre = transform.Position();
    engine::Vector3 scale = transform.LossyScale();
    // The image is looked at first, then the slider; an element with neither must have a text,
    // which is used below without a check.
    if (element.image) {
        DrawFilled(centre, scale, element.image->FillAmount(), element.image->GetColor());
        return;
    }
    if (element.slider) {
        DrawSprite(centre, {scale.x, scale.y}, element.slider->BackgroundColor());
        DrawFilled(centre, scale, element.slider->Value(), element.slider->FillColor());
        return;
    }
    const engine::Text& text = *element.text;
    if (const TextTexture* label = _text.Get(text.Runs(), WORLD_LABEL_PIXELS, text.GetAlignment())) {
        // The texture's height in units of the raster size, so text of more lines stands taller. A
        // texture 96 pixels high counts as 2, and at font size 30 and scale 1 the label is 2 * 30
        // * 0.01 = 0.6 high.
        float lines = static_cast<float>(label->height) / static_cast<float>(WORLD_LABEL_PIXELS);
        DrawLabel(*label, centre, lines * text.FontSize() * WORLD_UNITS_PER_FONT_UNIT * scale.y);
    }
}

void SceneDrawer::DrawFilled(engine::Vector3 centre, engine::Vector3 scale, float fill, engine::Color color) {
    FilledSpan span = FilledSpan::FromLeft(scale.x, fill);
    // The shift runs along the camera's right, not the world's x, so the strip stays in the plane
    // of its background from whatever side it is seen.
    DrawSprite(centre + _view->rotation * engine::Vector3::Right() * span.shift, {span.width, scale.y},
               color);
}

void SceneDrawer::DrawSprite(engine::Vector3 centre, engine::Vector2 size, engine::Color color,
                             FlatPainter::Fill fill, GLuint texture) {
    // Taking the camera's rotation as its own keeps the piece parallel to the screen. The quad has
    // no depth, so its z scale is just 1.
    Matrix4 pose = Matrix4::Pose(centre, _view->rotation, {size.x, size.y, 1});
    _flat.Paint(_view->viewProjection * pose, color, fill, texture);
}

void SceneDrawer::DrawLabel(const TextTexture& label, engine::Vector3 centre, float height) {
    // Keeps the texture's proportions: 200 x 50 pixels at height 0.5 come out 2 wide.
    float width = height * static_cast<float>(label.width) / static_cast<float>(label.height);
    DrawSprite(centre, {width, height}, engine::Color{}, FlatPainter::Fill::Texture, label.texture);
}
