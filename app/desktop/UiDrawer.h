#pragma once

#include "app/desktop/FlatPainter.h"
#include "app/desktop/TextCache.h"

namespace engine {
class Image;
class ScreenJoystick;
} // namespace engine
struct DrawList;
struct UiElement;

// Draws the screen canvases over the world (sliders as a bar over its background), then the on-screen stick
// while a finger holds it.
class UiDrawer {
  public:
    UiDrawer(FlatPainter& flat, TextCache& text);

    // `pixels`: the drawable's size; `windowSize`: the window's, the space of the stick's positions.
    void Draw(const DrawList& list, engine::Vector2 pixels, engine::Vector2 windowSize);

  private:
    void DrawElement(const UiElement& element);
    // Filled from the left edge.
    static engine::Color ImageColor(const engine::Image& image);
    void PaintFilled(engine::Vector3 centre, engine::Vector3 box, float fill, engine::Color color);
    void DrawLabel(const engine::Text& text, engine::Vector3 centre, engine::Vector3 box);
    void DrawJoystick(const engine::ScreenJoystick& joystick, const Matrix4& windowSpace);
    void PaintRect(float centreX, float centreY, float width, float height, engine::Color color,
                   FlatPainter::Fill fill = FlatPainter::Fill::Solid, GLuint texture = 0);

    FlatPainter& _flat;
    TextCache& _text;
    engine::Vector2 _pixels;
    Matrix4 _screenSpace = Matrix4::Orthographic(0, 1, 0, 1);
};
