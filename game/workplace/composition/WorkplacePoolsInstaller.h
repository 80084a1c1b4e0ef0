#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "engine/inject/Prefab.h"

#include <string>

namespace Tessary {

// The workplace's carried goods: one pooled factory each of money (`_moneyPoolInitialSize` members
// at first), paper and empty paper (`_poolInitialSize`), toilet paper (2) and coffee (1), whatever the
// fields say: few of those are ever carried at once. Members are built from the template fields
// under the group `_transformGroupName`.
class ConsumablesPoolsInstallerLevel1 final : public engine::Installer {
  public:
    static constexpr int TOILET_PAPER_POOL_SIZE = 2;
    static constexpr int COFFEE_POOL_SIZE = 1;

    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<ConsumablesPoolsInstallerLevel1>& t) {
        using I = ConsumablesPoolsInstallerLevel1;
        t.Field("_carriedMoney", &I::_carriedMoney)
            .Field("_carriedPaper", &I::_carriedPaper)
            .Field("_carriedEmptyPaper", &I::_carriedEmptyPaper)
            .Field("_carriedTualetPaper", &I::_carriedTualetPaper)
            .Field("_carriedCoffee", &I::_carriedCoffee)
            .Field("_poolInitialSize", &I::_poolInitialSize)
            .Within(0, MAX_POOL_INITIAL_SIZE)
            .Field("_moneyPoolInitialSize", &I::_moneyPoolInitialSize)
            .Within(0, MAX_POOL_INITIAL_SIZE)
            .Field("_transformGroupName", &I::_transformGroupName);
    }

  private:
    // Far more than the level holds at once, and few enough to build in a moment.
    static constexpr int MAX_POOL_INITIAL_SIZE = 10000;

    template <class Carried>
    void CreatePool(engine::Container& container, const engine::Prefab& prefab, int initialSize,
                    const char* field);

    engine::Prefab _carriedMoney;
    engine::Prefab _carriedPaper;
    engine::Prefab _carriedEmptyPaper;
    engine::Prefab _carriedTualetPaper;
    engine::Prefab _carriedCoffee;
    int _poolInitialSize = 0;
    int _moneyPoolInitialSize = 0;
    std::string _transformGroupName;
};

} // namespace Tessary
