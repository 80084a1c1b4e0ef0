#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "engine/inject/Prefab.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/customers/OrderGenerator.h"

#include <string>

// What customers need of a shop scene: the factory of order lines, backed by a pool of
// `_orderPoolInitialSize` members built from `_order` under the group `_transformGroupName`, the
// scene's order generator and customer spawner, and, for a scene whose goods pools have no coins,
// the coins customers pay with, a pool of `_moneyPoolInitialSize` built from `_money`.
class ShopInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<ShopInstaller>& t) {
        t.Field("_order", &ShopInstaller::_order)
            .Field("_orderPoolInitialSize", &ShopInstaller::_orderPoolInitialSize)
            .Field("_transformGroupName", &ShopInstaller::_transformGroupName)
            .Field("_orderGenerator", &ShopInstaller::_orderGenerator)
            .Field("_consumerGenerator", &ShopInstaller::_consumerGenerator)
            .Field("_money", &ShopInstaller::_money)
            .Field("_moneyPoolInitialSize", &ShopInstaller::_moneyPoolInitialSize)
            .Within(0);
    }

  private:
    engine::Prefab _order;
    int _orderPoolInitialSize = 0;
    std::string _transformGroupName;
    OrderGenerator* _orderGenerator = nullptr;
    ConsumerGenerator* _consumerGenerator = nullptr;
    engine::Prefab _money;
    int _moneyPoolInitialSize = 0;
};
