/*
 * Switches the panel at once, then lets a restartable routine pass the new state to the button
 * animators.
 */
#include "game/interface/Options.h"

void Options::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    // Built once, so later changes to _durationBetwenAnim have no effect.
    _waiter = engine::WaitSeconds{_durationBetwenAnim};
}

void Options::ToggleMenu() {
    Toggle(_isActive);
}

void Options::Toggle(bool isActive) {
    _isActive = !isActive;
    _panel->SetActive(_isActive);
    _animation.Start();
}

engine::Routine Options::Animate() {
    for (engine::Animator* button : _buttons) {
        // An empty entry still takes its turn's wait.
        co_await _waiter;
        if (button) {
            button->SetBool(OPEN_PARAMETER, _isActive);
        }
    }
}
