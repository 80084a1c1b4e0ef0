/*
 * Plays a haptic pulse on request when the stored preference, the configured type and the
 * cool-down all allow it. Vibrate closes the gate _timerAvailable and starts the timer before it
 * pulses; the timer's callback, RestartTimer, opens the gate again.
 */
#include "game/foundation/Settings/Vibration.h"

#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"

namespace Settings::Vibration {

Vibration::Vibration(const VibrationValue& initValue, engine::Component& player)
    : _initValue(initValue), _engine(player.GetEngine()),
      _timer(
          &player, [this] { RestartTimer(); }, initValue.TimeBetweenVibrations(), true) {
}

bool Vibration::IsActive() const {
    // The fallback of 1 keeps vibration on until SetIsActive stores a 0.
    return _engine.Prefs().GetInt(ACTIVE_KEY, 1) > 0;
}

void Vibration::SetIsActive(bool active) {
    _engine.Prefs().SetInt(ACTIVE_KEY, active ? 1 : 0);
}

void Vibration::Vibrate() {
    if (!IsActive() || _initValue.VibrationType() == VibrationType::None || !_timerAvailable) {
        return;
    }
    _timerAvailable = false;
    _timer.Start();
    Pulse();
}

void Vibration::RestartTimer() {
    _timer.Stop();
    _timerAvailable = true;
}

void Vibration::Pulse() {
    engine::Haptics& haptics = _engine.Module<engine::Haptics>();
    switch (_initValue.VibrationType()) {
    case VibrationType::Emphasis:
        haptics.PlayEmphasis(_initValue.Amplitude(), _initValue.Frequence());
        break;
    case VibrationType::Constant:
        haptics.PlayConstant(_initValue.Amplitude(), _initValue.Frequence(), _initValue.Duration());
        break;
    default:
        // Preset ends up here, as Vibrate has already turned None away. With the pattern at -1
        // nothing plays, yet the cool-down is already running.
        if (_initValue.Pattern() != VibrationValue::NO_PATTERN) {
            haptics.PlayPreset(_initValue.Pattern());
        }
        break;
    }
}

} // namespace Settings::Vibration
