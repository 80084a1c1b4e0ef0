#pragma once

#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

namespace Settings {

namespace Vibration {

enum class VibrationType : int { None = 0, Constant = 1, Emphasis = 2, Preset = 3 };

} // namespace Vibration

// A settings asset, written inline in the scene file where it is used.
class SettingValue {
  public:
    bool Active() const { return _active; }

  protected:
    bool _active = false;
};

// How the game's haptic pulse feels and how often it may come.
class VibrationValue : public SettingValue {
  public:
    static constexpr int NO_PATTERN = -1;

    Vibration::VibrationType VibrationType() const { return type; }
    float Duration() const { return _duration; }
    float Frequence() const { return _frequence; }
    float Amplitude() const { return _amplitude; }
    int Pattern() const { return _pattern; }
    float TimeBetweenVibrations() const { return _timeBetweenVibrations; }

    friend void ReadField(const nlohmann::json& j, VibrationValue& value, engine::LoadContext& ctx);

  private:
    void Check(engine::LoadContext& ctx) const;

    Vibration::VibrationType type = Vibration::VibrationType::None;
    float _duration = 0;
    float _frequence = 0;
    float _amplitude = 0;
    int _pattern = NO_PATTERN;
    float _timeBetweenVibrations = 0.2f;
};

void ReadField(const nlohmann::json& j, VibrationValue& value, engine::LoadContext& ctx);

} // namespace Settings
