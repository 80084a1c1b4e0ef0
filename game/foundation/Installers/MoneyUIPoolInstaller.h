#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "engine/inject/Prefab.h"

#include <string>

namespace Tessary {

// The flying money icons of the HUD: the factory of MoneyUI, backed by a pool of
// `_poolInitialSize` members built from `_prefab` under the group `_transformGroupName`.
class MoneyUIPoolInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<MoneyUIPoolInstaller>& t) {
        t.Field("_prefab", &MoneyUIPoolInstaller::_prefab)
            .Field("_poolInitialSize", &MoneyUIPoolInstaller::_poolInitialSize)
            .Within(0, MAX_POOL_INITIAL_SIZE)
            .Field("_transformGroupName", &MoneyUIPoolInstaller::_transformGroupName);
    }

  private:
    // More icons than any flight spawns at once, few enough to build in a moment.
    static constexpr int MAX_POOL_INITIAL_SIZE = 1000;

    engine::Prefab _prefab;
    int _poolInitialSize = 0;
    std::string _transformGroupName;
};

} // namespace Tessary
