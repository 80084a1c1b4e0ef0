/*
 * Binds a pooled factory of money icons from the prefab, starting size and group name set on the
 * installer.
 */
#include "game/foundation/Installers/MoneyUIPoolInstaller.h"

#include "game/interface/MoneyUI.h"

namespace Tessary {

void MoneyUIPoolInstaller::InstallBindings(engine::Container& container) {
    container.BindPooledFactory<UI::MoneyUI>(
        {_prefab, _poolInitialSize, _transformGroupName, FieldPlace("_prefab")});
}

} // namespace Tessary
