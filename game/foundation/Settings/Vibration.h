#pragma once

#include "engine/core/Component.h"
#include "engine/inject/Container.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/Settings/SettingValue.h"

class Player;

namespace Settings::Vibration {

// The game's haptic pulse, at most one per cool-down.
class Vibration {
  public:
    static constexpr const char* ACTIVE_KEY = "VibrationActive";

    // The cool-down timer runs on the player's object.
    using InjectConstructor = engine::InjectArgs<VibrationValue&, Player&>;

    Vibration(const VibrationValue& initValue, engine::Component& player);

    bool IsActive() const;
    void SetIsActive(bool active);
    bool TimerAvailable() const { return _timerAvailable; }

    void Vibrate();
    void RestartTimer();

  private:
    void Pulse();

    VibrationValue _initValue;
    engine::Engine& _engine;
    CoroutineWrapper::Timer _timer;
    bool _timerAvailable = true;
};

} // namespace Settings::Vibration
