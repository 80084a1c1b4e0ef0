#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// The on-screen stick of the floating kind: its background appears where the finger touches down,
// follows the finger once dragged beyond the move threshold, and hides when the finger lifts.
// Positions are in screen pixels; sizes in canvas units, times the canvas scale factor.
class ScreenJoystick : public Component {
  public:
    enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

    // The finger's offset from the background's centre over the background's half size: zero with
    // no finger down, within the dead zone or while the stick is not enabled, of length 1 at most.
    Vector2 Direction() const { return Enabled() ? _direction : Vector2{}; }
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // The offset's length before the dead zone and the rim: it can exceed 1, and it keeps its last
    // value after the finger lifts.
    float Magnitude() const { return _magnitude; }

    // While pressed the background is shown at its position.
    bool IsPressed() const { return _pressed; }
    Vector2 BackgroundPosition() const { return _backgroundPosition; }
    // Where the handle is drawn, from the background's centre, in canvas units.
    Vector2 HandleOffset() const;
    // Screen pixels per background half size, per axis.
    Vector2 Radius() const { return _backgroundHalfSize * _canvasScaleFactor; }
    float CanvasScaleFactor() const { return _canvasScaleFactor; }
    void SetCanvasScaleFactor(float factor) { _canvasScaleFactor = factor; }
    float DeadZone() const { return _deadZone; }

    // The pointer events of the screen. Only a stick enabled on an active object takes a new press.
    // A press it holds outlives disabling (the steering switches the stick off for every camera
    // show, and a player still holding the finger walks on afterwards): drags while the object is
    // active keep following the finger, and the lift always ends the press.
    void OnPointerDown(Vector2 screenPosition);
    void OnDrag(Vector2 screenPosition);
    void OnPointerUp();

    // Hiding the object lets go of the stick: a hidden stick hears no lift.
    void OnDisable() override;

    Event<> PoiterDownEvent;
    Event<> DragingEvent;
    Event<> PoiterUpEvent;

    template <class B> static void Describe(B& t) {
        t.Field("_handleRange", &ScreenJoystick::_handleRange)
            .Field("_deadZone", &ScreenJoystick::_deadZone)
            .Field("_axisOptions", &ScreenJoystick::_axisOptions)
            .Field("_moveThreshold", &ScreenJoystick::_moveThreshold)
            .Field("_backgroundHalfSize", &ScreenJoystick::_backgroundHalfSize)
            .Field("_canvasScaleFactor", &ScreenJoystick::_canvasScaleFactor);
    }

  private:
    Vector2 Filtered(Vector2 offset) const;
    void Release();

    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    AxisOptions _axisOptions = AxisOptions::Both;
    float _moveThreshold = 1.0f;
    Vector2 _backgroundHalfSize{100.0f, 100.0f};
    float _canvasScaleFactor = 1.0f;

    bool _pressed = false;
    Vector2 _backgroundPosition;
    Vector2 _direction;
    float _magnitude = 0.0f;
};

} // namespace engine
