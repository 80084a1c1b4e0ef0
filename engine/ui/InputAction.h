#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// An action of the input layer (the primary touch, the touch position...): the front end, or a
// test, feeds it; the game reads its value and hears when it starts and when it is cancelled. It
// reports only while enabled; disabling it during a press cancels the press.
class InputAction {
  public:
    void Enable() { _enabled = true; }
    void Disable();
    bool Enabled() const { return _enabled; }
    bool InProgress() const { return _inProgress; }
    Vector2 ReadValue() const { return _value; }

    void Begin();
    void End();
    void SetValue(Vector2 value) { _value = value; }

    Event<> StartedEvent;
    Event<> CanceledEvent;

  private:
    bool _enabled = false;
    bool _inProgress = false;
    Vector2 _value;
};

} // namespace engine
