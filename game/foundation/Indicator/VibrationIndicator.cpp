/*
 * Subscribes to the gatherer's two events on waking, turns each one into a pulse if the stored
 * preference allows it, and drops both subscriptions on destruction.
 */
#include "game/foundation/Indicator/VibrationIndicator.h"

#include "engine/core/Engine.h"

#include <stdexcept>

namespace Indicator {

void VibrationIndicator::Awake() {
    if (!_gatherer) {
        throw std::runtime_error("VibrationIndicator on '" + GetGameObject().Name() +
                                 "': field _gatherer is empty");
    }
    // ON_GOOD is typed to pick the overload taking a ConsumableType, and OnDestroy must pass the
    // same pair to undo this.
    _gatherer->PushedEvent.Subscribe(this, ON_GOOD);
    _gatherer->PopedEvent.Subscribe(this, ON_GOOD);
}

// The player's carrier may outlive this indicator; its hand-overs must not reach a destroyed one.
void VibrationIndicator::OnDestroy() {
    // Awake throws on an empty field, so the pointer can still be null here.
    if (_gatherer) {
        _gatherer->PushedEvent.Unsubscribe(this, ON_GOOD);
        _gatherer->PopedEvent.Unsubscribe(this, ON_GOOD);
    }
}

void VibrationIndicator::Play() {
    _vibro->Vibrate();
}

// With no stored preference the value reads as 1, so pulses are on by default.
void VibrationIndicator::Play(ConsumableType) {
    if (GetEngine().Prefs().GetInt(VIBRATION_KEY, 1) == 1) {
        _vibro->Vibrate();
    }
}

} // namespace Indicator
