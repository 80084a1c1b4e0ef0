/*
 * Binds the order factory and the two generators, plus a coin factory if the scene supplies a coin
 * template.
 */
#include "game/foundation/Installers/ShopInstaller.h"

void ShopInstaller::InstallBindings(engine::Container& container) {
    container.BindPooledFactory("Order",
                                {_order, _orderPoolInitialSize, _transformGroupName, FieldPlace("_order")});
    container.BindInstance(_orderGenerator, FieldPlace("_orderGenerator"));
    container.BindInstance(_consumerGenerator, FieldPlace("_consumerGenerator"))
        .AlsoAs<BaseConsumerGenerator>();
    // A goods pool listing "Money" already binds "CarriedMoney", so the template stays empty in
    // such scenes.
    if (!_money.IsEmpty()) {
        container.BindPooledFactory(
            "CarriedMoney", {_money, _moneyPoolInitialSize, _transformGroupName, FieldPlace("_money")});
    }
}
