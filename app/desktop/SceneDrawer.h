#pragma once

#include "app/desktop/CameraView.h"
#include "app/desktop/FlatPainter.h"
#include "app/desktop/GlMesh.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/LinePainter.h"
#include "app/desktop/TextCache.h"

namespace engine {
class Renderer;
}
struct DrawList;
struct UiElement;

// Draws the world: the renderers as lit shapes, the lines as ribbons on the floor, then the effects, limit
// markers and world canvases as flat pieces turned to the camera.
class SceneDrawer {
  public:
    SceneDrawer(FlatPainter& flat, TextCache& text);

    void Draw(const DrawList& list, const CameraView& view, float gameTime);

  private:
    void DrawRenderer(const engine::Renderer& renderer);
    void DrawCapsule(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale,
                     engine::Color color);
    void DrawShape(const GlMesh& mesh, const Matrix4& pose, const std::array<float, 9>& normals,
                   engine::Color color);
    void DrawEffect(engine::Vector3 position, float gameTime);
    void DrawLimitMarker(engine::Vector3 position, engine::Vector2 size);
    void DrawWorldUi(const UiElement& element);
    // Filled from the left edge as the camera sees it.
    void DrawFilled(engine::Vector3 centre, engine::Vector3 scale, float fill, engine::Color color);
    void DrawSprite(engine::Vector3 centre, engine::Vector2 size, engine::Color color,
                    FlatPainter::Fill fill = FlatPainter::Fill::Solid, GLuint texture = 0);
    void DrawLabel(const TextTexture& label, engine::Vector3 centre, float height);

    FlatPainter& _flat;
    LinePainter _lines;
    TextCache& _text;
    GlProgram _lit;
    GlMesh _box;
    GlMesh _cylinder;
    GlMesh _sphere;
    GlMesh _tube;
    GlMesh _dome;
    GlMesh _plane;
    const CameraView* _view = nullptr;
};
