/*
 * Opens and closes the reward panel from trigger events, with _isReady following the car and
 * _opened remembering whether the HUD parts were hidden here.
 */
#include "game/interface/SwitchCarRewardMenu.h"

#include "engine/physics/Collider.h"
#include "game/customers/CarConsumer.h"
#include "game/goods/movement/Player.h"

void SwitchCarRewardMenu::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
}

// Only an entry of the player opens the panel. One who is already inside when the car arrives has
// to leave and walk in again.
void SwitchCarRewardMenu::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().GetComponent<CarConsumer>()) {
        _isReady = true;
    } else if (!_isReady) {
        return;
    }
    if (other.GetGameObject().GetComponent<Player>()) {
        TurnOn();
    }
}

void SwitchCarRewardMenu::OnTriggerExit(engine::Collider& other) {
    // The car's departure only blocks new openings; an open panel stays until the player leaves or
    // TurnOff is called.
    if (other.GetGameObject().GetComponent<CarConsumer>()) {
        _isReady = false;
    }
    if (other.GetGameObject().GetComponent<Player>()) {
        TurnOff();
    }
}

void SwitchCarRewardMenu::TurnOn() {
    _rewardPanel->SetActive(true);
    TurnBlocked(false);
    _opened = true;
}

void SwitchCarRewardMenu::TurnOff() {
    _rewardPanel->SetActive(false);
    if (_opened) {
        TurnBlocked(true);
    }
    _opened = false;
}

void SwitchCarRewardMenu::TurnBlocked(bool state) {
    for (engine::GameObject* blocked : _blockedUIs) {
        if (blocked) {
            blocked->SetActive(state);
        }
    }
}
