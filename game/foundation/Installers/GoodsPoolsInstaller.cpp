/*
 * Binds one pooled factory per good, deriving its name, template and size from the table entry.
 */
#include "game/foundation/Installers/GoodsPoolsInstaller.h"

namespace {
constexpr std::string_view MONEY = "Money";
}

void GoodsPoolsInstaller::InstallBindings(engine::Container& container) {
    // The constructor sizes _carried from _goods, so one index fits both.
    for (std::size_t i = 0; i < _goods.size(); ++i) {
        // "Milk" gives the factory "CarriedMilk" and the field "_carriedMilk", with the common
        // pool size.
        std::string good(_goods[i]);
        int initialSize = good == MONEY ? _moneyPoolInitialSize : _poolInitialSize;
        container.BindPooledFactory(
            "Carried" + good, {_carried[i], initialSize, _transformGroupName, FieldPlace("_carried" + good)});
    }
}
