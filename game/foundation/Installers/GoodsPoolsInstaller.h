#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "engine/inject/Prefab.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Binds one pooled factory per good of its table, in table order: the factory of the good's
// carried class (`Carried` + good, found by the name it is registered under), backed by a pool whose
// members are built from the good's template field (`_carried` + good) under the group
// `_transformGroupName`. The money pool starts with `_moneyPoolInitialSize` members, every other one
// with `_poolInitialSize`. A template left empty fails only when its factory is asked for.
class GoodsPoolsInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

  protected:
    // Far more than a level holds at once, and few enough to build in a moment.
    static constexpr int MAX_POOL_INITIAL_SIZE = 10000;

    explicit GoodsPoolsInstaller(std::span<const std::string_view> goods)
        : _goods(goods), _carried(goods.size()) {}

    template <class T>
    static void DescribeGoods(engine::TypeBuilder<T>& t, std::span<const std::string_view> goods) {
        for (std::size_t i = 0; i < goods.size(); ++i) {
            t.template Field<engine::Prefab>(
                "_carried" + std::string(goods[i]), [i](T& installer) -> engine::Prefab& {
                    return static_cast<GoodsPoolsInstaller&>(installer)._carried[i];
                });
        }
        t.Field("_poolInitialSize", &GoodsPoolsInstaller::_poolInitialSize)
            .Within(0, MAX_POOL_INITIAL_SIZE)
            .Field("_moneyPoolInitialSize", &GoodsPoolsInstaller::_moneyPoolInitialSize)
            .Within(0, MAX_POOL_INITIAL_SIZE)
            .Field("_transformGroupName", &GoodsPoolsInstaller::_transformGroupName);
    }

  private:
    std::span<const std::string_view> _goods;
    std::vector<engine::Prefab> _carried;
    int _poolInitialSize = 0;
    int _moneyPoolInitialSize = 0;
    std::string _transformGroupName;
};

// One goods pool installer: the table of its goods is its template argument.
template <const auto& GOODS> class GoodsPoolsInstallerOf final : public GoodsPoolsInstaller {
  public:
    GoodsPoolsInstallerOf() : GoodsPoolsInstaller(GOODS) {}

    static void Describe(engine::TypeBuilder<GoodsPoolsInstallerOf>& t) { DescribeGoods(t, GOODS); }
};

// The goods of each installer, in binding order.
namespace GoodsPools {
inline constexpr std::array<std::string_view, 10> LEVEL1 = {
    "Wheat", "Milk", "Money", "Corn", "Egg", "Flour", "Bread", "Strawberry", "Jam", "Yougurt"};
inline constexpr std::array<std::string_view, 10> LEVEL = {"Wheat", "Milk",  "Money",      "Corn", "Egg",
                                                           "Flour", "Bread", "Strawberry", "Jam",  "Yougurt"};
inline constexpr std::array<std::string_view, 6> BREAD_FABRIC = {"Money", "Wheat", "Corn",
                                                                 "Egg",   "Flour", "Bread"};
inline constexpr std::array<std::string_view, 8> BURGER_LEVEL = {"Money", "Potato", "Fries", "Cola",
                                                                 "Chips", "Beef",   "Bread", "Burger"};
inline constexpr std::array<std::string_view, 9> COFFEE_LEVEL = {
    "Money", "Flour", "Muffin", "CakePiece", "Honeycomb", "Flower", "TeaCup", "Coffee", "CoffeeBeans"};
inline constexpr std::array<std::string_view, 6> ICE_CREAM_LEVEL = {"Money",      "Wheat",     "Milk",
                                                                    "Strawberry", "MilkShake", "IceCream"};
inline constexpr std::array<std::string_view, 9> PIZZA_FABRIC = {
    "Money",  "Tomato",      "Flour",       "Ketchup",      "Mushroom",
    "Cheese", "CheesePizza", "TomatoPizza", "MushroomPizza"};
// No money: a scene listing it needs the money factory from another installer of its context.
inline constexpr std::array<std::string_view, 9> LEVEL2 = {
    "Wheat", "Milk", "Tomato", "Coffee", "Flour", "CoffeeBeans", "Ketchup", "Pizza", "Cheese"};
} // namespace GoodsPools

using ConsumablesPoolsInstallerLevel1 = GoodsPoolsInstallerOf<GoodsPools::LEVEL1>;
// The test scenes' installer (walk, goods, machines, ...): the same goods as level 1's, so a scene made
// to try one piece out fills its pools like the farm shop does. No level of the build uses it.
using ConsumablesPoolsInstallerLevel = GoodsPoolsInstallerOf<GoodsPools::LEVEL>;
using ConsumablesPoolBreadFabricInstaller = GoodsPoolsInstallerOf<GoodsPools::BREAD_FABRIC>;
using ConsumablesPoolBurgerLevelInstaller = GoodsPoolsInstallerOf<GoodsPools::BURGER_LEVEL>;
using ConsumablesPoolCoffeeLevelInstaller = GoodsPoolsInstallerOf<GoodsPools::COFFEE_LEVEL>;
using ConsumablesPoolIceCreamLevelInstaller = GoodsPoolsInstallerOf<GoodsPools::ICE_CREAM_LEVEL>;
using ConsumablesPoolPizzaFabricInstaller = GoodsPoolsInstallerOf<GoodsPools::PIZZA_FABRIC>;
using ConsumablesPoolsInstallerLevel2 = GoodsPoolsInstallerOf<GoodsPools::LEVEL2>;
