/*
 * Binds the vibration service by type, then the starting value, which the installer holds as a
 * plain member.
 */
#include "game/foundation/Installers/SettingsInstaller.h"

#include "game/foundation/Settings/Vibration.h"
#include "game/goods/movement/Player.h"

namespace Tessary::UI {

void SettingsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<Settings::Vibration::Vibration>();
    container.BindInstance(_vibrationInitValue);
}

} // namespace Tessary::UI
