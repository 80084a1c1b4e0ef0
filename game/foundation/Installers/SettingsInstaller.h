#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "game/foundation/Settings/SettingValue.h"

namespace Tessary::UI {

// The haptic service and its settings: the type binding of Settings::Vibration::Vibration, then the
// instance `_vibrationInitValue`. Nothing else binds them, so every scene whose objects vibrate
// lists this installer.
class SettingsInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<SettingsInstaller>& t) {
        t.Field("_vibrationInitValue", &SettingsInstaller::_vibrationInitValue);
    }

  private:
    Settings::VibrationValue _vibrationInitValue;
};

} // namespace Tessary::UI
