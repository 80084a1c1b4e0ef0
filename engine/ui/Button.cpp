/*
 * Checks the button's state separately at press and at click, so one disabled in between raises no
 * click.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (TakesTouches()) {
        PressedEvent.Raise();
    }
}

void Button::Click() {
    if (TakesTouches()) {
        _onClick.Invoke();
        ClickedEvent.Raise();
    }
}

} // namespace engine
