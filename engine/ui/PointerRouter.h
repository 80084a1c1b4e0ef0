#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class Button;
class Scene;
class ScreenJoystick;

// Sends the desktop's pointers (mouse, fingers) and its virtual finger (keys, gamepad) to the UI
// of a scene as a phone's touches reach it: a press on a button presses it at once and clicks it
// when released over it; any other press drives the on-screen stick from where it began. One input
// holds the stick at a time: a real press takes it from the virtual finger, which waits until that
// press ends.
// Positions are screen pixels from the bottom left.
class PointerRouter {
  public:
    // Lets go of everything held in the previous scene.
    void SetScene(Scene* scene);
    void SetScreenSize(Vector2 pixels) { _screenSize = pixels; }
    Vector2 ScreenSize() const { return _screenSize; }

    void PointerDown(std::int64_t pointer, Vector2 position);
    void PointerMove(std::int64_t pointer, Vector2 position);
    void PointerUp(std::int64_t pointer, Vector2 position);
    // In stick half sizes, from a press at the screen's centre; zero lifts the virtual finger.
    void SetVirtualTilt(Vector2 tilt);
    void ReleaseAll();
    // Hears each button a press clicks, just before the button's own listeners, which may destroy it.
    void OnClick(std::function<void(const Button&)> listener) { _onClick = std::move(listener); }

    // The topmost active button of a screen canvas whose rectangle holds the position: canvases of
    // a higher sorting order first, then the later one in the scene.
    static Button* ButtonAt(const Scene& scene, Vector2 screenSize, Vector2 position);

  private:
    enum class Holder { None, Pointer, Virtual };

    // The stick a new press goes to: the first one enabled on an active object.
    ScreenJoystick* Joystick() const;
    // The stick the holder holds, enabled or not: it hears the moves and the lift of its press.
    ScreenJoystick* HeldJoystick() const;
    void Hold(ScreenJoystick& joystick, Holder holder);
    void LetGoOfStick();
    Button* PressedButton() const;

    Scene* _scene = nullptr;
    Vector2 _screenSize{1280, 720};
    Holder _holder = Holder::None;
    std::int64_t _stickPointer = 0;
    // By the object holding it, so a stick destroyed meanwhile is not touched.
    std::int32_t _stickObject = 0;
    // A button pressed, by the object holding it, so a button destroyed meanwhile is not touched.
    std::optional<std::int64_t> _buttonPointer;
    std::int32_t _buttonObject = 0;
    std::function<void(const Button&)> _onClick;
};

} // namespace engine
