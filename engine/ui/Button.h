#pragma once

#include "engine/assets/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A UI button. A press or click reaches the listeners only while the button is interactable, active
// and enabled, the way a hidden, switched-off or greyed-out button takes no touches.
class Button : public Component {
  public:
    // Listeners added or removed by a listener take effect from the next click.
    Event<> ClickedEvent;
    // At the touch itself, before the finger is lifted.
    Event<> PressedEvent;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Called by the front end when a touch on the button begins, and by tests.
    void Press();
    // Called by the front end when a touch that began on the button ends over it, and by tests:
    // the calls the scene binds run first, then the listeners added in code.
    void Click();

    template <class B> static void Describe(B& t) {
        t.Field("_interactable", &Button::_interactable).Field("_onClick", &Button::_onClick);
    }

  private:
    bool TakesTouches() const { return _interactable && IsActiveAndEnabled(); }

    bool _interactable = true;
    SceneEvent _onClick;
};

} // namespace engine
