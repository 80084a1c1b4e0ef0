/*
 * Passes each press of the Button on the same object to the calls bound in _event, from Awake
 * until OnDestroy unsubscribes.
 */
#include "game/interface/OnPressButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <stdexcept>

void OnPressButton::Awake() {
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (!button) {
        throw std::runtime_error("OnPressButton on '" + GetGameObject().Name() + "' has no Button to hear");
    }
    button->PressedEvent.Subscribe(this, &OnPressButton::OnPress);
}

void OnPressButton::OnDestroy() {
    // Looked up again and checked, since the button may be missing by now.
    if (auto* button = GetGameObject().GetComponent<engine::Button>()) {
        button->PressedEvent.Unsubscribe(this, &OnPressButton::OnPress);
    }
}

void OnPressButton::OnPress() {
    _event.Invoke();
}
