#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A UI button. A click reaches the listeners only while the button is active and enabled, the way
// a hidden or switched-off button takes no touches.
class Button : public Component {
  public:
    // Listeners added or removed by a listener take effect from the next click.
    Event<> ClickedEvent;

    // Called by the front end for a touch on the button, and by tests.
    void Click();

    template <class B> static void Describe(B&) {}
};

} // namespace engine
