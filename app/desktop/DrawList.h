#pragma once

#include <vector>

namespace engine {
class Canvas;
class Component;
class Engine;
class GameObject;
class Image;
class LineRenderer;
class ParticleSystem;
class Renderer;
class ScreenJoystick;
class Slider;
class Text;
} // namespace engine
class CarriedMaxIdentifier;

// A UI element of a canvas: an image, a label or a slider; one of them is set.
struct UiElement {
    const engine::Image* image = nullptr;
    const engine::Text* text = nullptr;
    const engine::Slider* slider = nullptr;
    // The sorting order of its canvas.
    int order = 0;

    const engine::Component& Element() const;
};

// What one frame shows, gathered from every loaded scene and the kept objects: only what is active
// in its hierarchy and enabled.
struct DrawList {
    std::vector<const engine::Renderer*> renderers;
    std::vector<const engine::LineRenderer*> lines;
    std::vector<const engine::ParticleSystem*> particles;
    std::vector<const CarriedMaxIdentifier*> limitMarkers;
    // Under world canvases.
    std::vector<UiElement> worldUi;
    // Under screen canvases, back to front: by the canvas's sorting order, then in hierarchy order.
    std::vector<UiElement> screenUi;
    std::vector<const engine::ScreenJoystick*> joysticks;

    static DrawList Of(engine::Engine& engine);

  private:
    void AddTree(engine::GameObject& object);
    void Add(engine::GameObject& object);
    void AddUi(engine::GameObject& object, UiElement element);
};
