/*
 * Pairs each start with one cancel: repeated Begin or End calls raise nothing.
 */
#include "engine/ui/InputAction.h"

namespace engine {

void InputAction::Disable() {
    // Must come before the flag is cleared, since End does nothing once disabled.
    End();
    _enabled = false;
}

void InputAction::Begin() {
    if (_enabled && !_inProgress) {
        _inProgress = true;
        StartedEvent.Raise();
    }
}

void InputAction::End() {
    if (_enabled && _inProgress) {
        _inProgress = false;
        CanceledEvent.Raise();
    }
}

} // namespace engine
