/*
 * Loads a one-object scene for each pool installer and checks which pools its container then holds
 * and how large they are. Goods are template arguments, so each has a component class of its own
 * and its pool can be looked up by type. The fixture writes the prefabs first, LoadWith writes the
 * scene around one installer and returns the container, and the tests compare pool sizes or the
 * error text. Carried classes have to be registered before the load, which one test leaves out on
 * purpose.
 */
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "game/GameTypes.h"
#include "game/customers/Consumer.h"
#include "game/foundation/Installers/GoodsPoolsInstaller.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Stands for the carried class of one good; each good needs a class of its own.
template <engine::Identifier GOOD> class TestCarried : public engine::Component, public engine::IPoolMember {
  public:
    // The pool interface asks for both hooks, but the tests look at pool sizes, so there is
    // nothing to do in them.
    void OnSpawned(engine::IPool&) override {}
    void OnDespawned() override {}
};

// Gives -1 when the container has no factory for T, which keeps an unbound good apart from a bound
// pool of size 0.
template <class T> int PoolSize(engine::Container& container) {
    auto* factory = container.TryResolve<engine::PooledFactory<T>>();
    return factory ? factory->GetPool().Size() : -1;
}

template <engine::Identifier... GOODS> struct GoodList {
    // Folds over the pack, so "Milk" registers its class as "CarriedMilk"; the name must match the
    // component type in that good's prefab.
    static void Register(engine::TypeRegistry& types) {
        (types.Register<TestCarried<GOODS>>("Carried" + std::string(GOODS.View())), ...);
    }
    static std::vector<std::string> Names() { return {std::string(GOODS.View())...}; }
    // The size of each good's pool, or -1 for a good that nothing binds.
    static std::map<std::string, int> PoolSizes(engine::Container& container) {
        std::map<std::string, int> sizes;
        ((sizes[std::string(GOODS.View())] = PoolSize<TestCarried<GOODS>>(container)), ...);
        return sizes;
    }
};

using EveryGood =
    GoodList<"Wheat", "Milk", "Money", "Corn", "Egg", "Flour", "Bread", "Strawberry", "Jam", "Yougurt",
             "Potato", "Fries", "Cola", "Chips", "Beef", "Burger", "Muffin", "CakePiece", "Honeycomb",
             "Flower", "TeaCup", "Coffee", "CoffeeBeans", "MilkShake", "IceCream", "Tomato", "Ketchup",
             "Mushroom", "Cheese", "CheesePizza", "TomatoPizza", "MushroomPizza", "Pizza">;

// A scene written at run time with one installer on its context object ("Context", id 1); prefabs
// "Carried<good>.json" and "Consumer.json" whose root has the class of that name.
class InstallerPoolsTest : public ::testing::Test {
  protected:
    // Writing the prefabs needs no registered class, since the type is just text in the file; the
    // test that registers none of the carried classes relies on this.
    InstallerPoolsTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        for (const std::string& good : EveryGood::Names()) {
            WritePrefab("Carried" + good);
        }
        WritePrefab("Consumer");
    }

    // One string serves as file name, object name and component type: "CarriedMilk" gives
    // CarriedMilk.json whose root has a CarriedMilk component.
    void WritePrefab(const std::string& type) {
        Write(type + ".json", {{"object", {{"name", type}, {"id", 1}, {"components", {{{"type", type}}}}}}});
    }
    void Write(const std::string& file, const nlohmann::json& content) {
        std::ofstream(_assets.Path() / file) << content.dump();
    }
    engine::Container& LoadWith(const std::string& installer, const nlohmann::json& fields) {
        return LoadWith(_engine, installer, fields);
    }
    // Takes the engine as an argument so that a test can load with one of its own from the same
    // folder. Each call overwrites Scene.json.
    engine::Container& LoadWith(TestEngine& engine, const std::string& installer,
                                const nlohmann::json& fields) {
        nlohmann::json context = {
            {"name", "Context"},
            {"id", 1},
            {"components", {{{"type", "SceneContext"}}, {{"type", installer}, {"fields", fields}}}}};
        Write("Scene.json", {{"name", "Pools"}, {"objects", {context}}});
        engine::Scene& scene = *engine->Scenes().LoadSceneFile("Scene.json");
        return *engine::ContainerOf(*scene.FindByName("Context"));
    }

    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
};

struct GoodsCase {
    const char* installer;
    std::vector<std::string> goods;
    friend void PrintTo(const GoodsCase& c, std::ostream* os) { *os << c.installer; }
};

class GoodsPoolsInstallerTest : public InstallerPoolsTest, public ::testing::WithParamInterface<GoodsCase> {};

TEST_P(GoodsPoolsInstallerTest, BindsAPoolOfEachOfItsGoodsAndNoOther) {
    EveryGood::Register(_engine->Types());
    // Money gets a size of its own, so an installer that mixed up the two size fields would be
    // noticed.
    nlohmann::json fields = {
        {"_poolInitialSize", 2}, {"_moneyPoolInitialSize", 3}, {"_transformGroupName", "Goods"}};
    std::map<std::string, int> expected;
    // Starts from nothing bound and then overwrites the goods of the case:
    // ConsumablesPoolBreadFabricInstaller expects 3 for Money, 2 for its five other goods and -1
    // for the remaining 27. A good absent from EveryGood would add a key here that PoolSizes does
    // not return, and the comparison would fail.
    for (const std::string& good : EveryGood::Names()) {
        expected[good] = -1;
    }
    for (const std::string& good : GetParam().goods) {
        fields["_carried" + good] = "Carried" + good + ".json";
        expected[good] = good == "Money" ? 3 : 2;
    }
    EXPECT_EQ(EveryGood::PoolSizes(LoadWith(GetParam().installer, fields)), expected);
}

// ConsumablesPoolsInstallerLevel2 is the one case without Money, so there the money size must lead
// to no pool. Installer names double as test names, which limits them to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Installers, GoodsPoolsInstallerTest,
    ::testing::Values(GoodsCase{"ConsumablesPoolsInstallerLevel1",
                                {"Wheat", "Milk", "Money", "Corn", "Egg", "Flour", "Bread", "Strawberry",
                                 "Jam", "Yougurt"}},
                      GoodsCase{"ConsumablesPoolsInstallerLevel",
                                {"Wheat", "Milk", "Money", "Corn", "Egg", "Flour", "Bread", "Strawberry",
                                 "Jam", "Yougurt"}},
                      GoodsCase{"ConsumablesPoolBreadFabricInstaller",
                                {"Money", "Wheat", "Corn", "Egg", "Flour", "Bread"}},
                      GoodsCase{"ConsumablesPoolBurgerLevelInstaller",
                                {"Money", "Potato", "Fries", "Cola", "Chips", "Beef", "Bread", "Burger"}},
                      GoodsCase{"ConsumablesPoolCoffeeLevelInstaller",
                                {"Money", "Flour", "Muffin", "CakePiece", "Honeycomb", "Flower", "TeaCup",
                                 "Coffee", "CoffeeBeans"}},
                      GoodsCase{"ConsumablesPoolIceCreamLevelInstaller",
                                {"Money", "Wheat", "Milk", "Strawberry", "MilkShake", "IceCream"}},
                      GoodsCase{"ConsumablesPoolPizzaFabricInstaller",
                                {"Money", "Tomato", "Flour", "Ketchup", "Mushroom", "Cheese", "CheesePizza",
                                 "TomatoPizza", "MushroomPizza"}},
                      GoodsCase{"ConsumablesPoolsInstallerLevel2",
                                {"Wheat", "Milk", "Tomato", "Coffee", "Flour", "CoffeeBeans", "Ketchup",
                                 "Pizza", "Cheese"}}),
    [](const auto& info) { return std::string(info.param.installer); });

// An engine that knows the installer but none of the carried classes.
TEST_F(InstallerPoolsTest, AGoodWhoseCarriedClassIsNotRegisteredStopsTheLoad) {
    TestEngine bare{{{}, 1, _assets.Path()}};
    bare->Types().Register<ConsumablesPoolBreadFabricInstaller>("ConsumablesPoolBreadFabricInstaller");
    bare->Module<engine::Composition>();
    // Caught by hand because the message itself is checked; FAIL reports a load that went through,
    // and an exception of another type escapes and fails the test.
    try {
        // The fields are left empty, so no prefab is named either, yet the error must be about the
        // class that is not registered.
        LoadWith(bare, "ConsumablesPoolBreadFabricInstaller", nlohmann::json::object());
        FAIL() << "the scene loaded";
    } catch (const engine::InjectError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("installer 'ConsumablesPoolBreadFabricInstaller' on 'Context' (id 1): no "
                              "component class is registered as 'CarriedMoney'"));
    }
}

TEST_F(InstallerPoolsTest, TheCustomerPoolStartsWithItsInitialSizeUnderItsGroup) {
    engine::Container& container = LoadWith("NPCPoolsInstaller", {{"_consumer", "Consumer.json"},
                                                                  {"_consumerPoolInitialSize", 4},
                                                                  {"_transformGroupName", "Customers"}});
    engine::Pool<Consumer>& pool = container.Resolve<Consumer::Factory>().GetPool();
    // The four customers are there as soon as the scene has loaded, before one is asked for.
    EXPECT_EQ(pool.Size(), 4);
    EXPECT_EQ(pool.Group()->Name(), "Customers");
}

} // namespace
