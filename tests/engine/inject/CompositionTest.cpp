/*
 * Loads scene files with the composition module installed and checks what gets injected, in which
 * order and from which context. The test classes write their construction, injection and creation
 * steps to the engine's journal, which the tests compare or search. Good scenes are then inspected
 * through the pointers their components received, while faulty ones must end the load with an
 * InjectError.
 */
#include "engine/inject/Composition.h"
#include "InjectTestTypes.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using injecttest::Client;
using injecttest::ShopClient;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The module and the component classes have to be in place before a scene is loaded, so the
// constructor does both and leaves the loading to each test.
class CompositionTest : public ::testing::Test {
  protected:
    CompositionTest() {
        _engine->Module<engine::Composition>();
        injecttest::RegisterTypes(_engine->Types());
    }
    engine::Scene& Load(const std::string& file) {
        return *_engine->Scenes().LoadSceneFile("inject/" + file);
    }
    // Both the object and its component must exist in the scene, since neither pointer is checked.
    template <class T> static T& Find(engine::Scene& scene, const std::string& name) {
        return *scene.FindByName(name)->GetComponent<T>();
    }

    TestEngine _engine;
};

TEST_F(CompositionTest, EveryObjectIsInjectedBaseClassFirstBeforeAnyCreationStep) {
    engine::Scene& scene = Load("Composed.json");
    // Services are built when an argument first needs them: the clock before A's method, the shop
    // only between the two methods of A1. A1 receives both of its calls before B gets its first.
    EXPECT_THAT(_engine.GetJournal().Take(),
                ElementsAre("Clock built", "a.Constructor", "a1.Constructor", "Shop built", "a1.Construct",
                            "b.Constructor", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    auto& a1 = Find<ShopClient>(scene, "A1");
    EXPECT_EQ(a1.GetClock(), Find<Client>(scene, "A").GetClock());
    EXPECT_EQ(a1.GetClock(), Find<Client>(scene, "B").GetClock());
    EXPECT_EQ(&a1.GetShop()->GetClock(), a1.GetClock());
}

TEST_F(CompositionTest, CachedBindingsAreNewInTheNextScene) {
    Load("Composed.json");
    // Taking the journal also empties it, so the counts below cover the second load alone. A count
    // of 0 would mean an instance outlived its scene, and 2 would mean it was not shared.
    _engine.GetJournal().Take();
    Load("Composed.json");
    std::vector<std::string> journal = _engine.GetJournal().Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Clock built"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Shop built"), 1);
}

// The worker sits in Room, inside Block. Its clock comes from Block, but its shop comes from the
// scene, so the worker's clock and its shop's clock are two different objects.
TEST_F(CompositionTest, NestedContextsResolveFromThemselvesThenFromTheirParents) {
    engine::Scene& scene = Load("Nested.json");
    auto& worker = Find<ShopClient>(scene, "Worker");
    auto& hall = Find<Client>(scene, "Hall");
    engine::Container* block = engine::ContainerOf(*scene.FindByName("Block"));
    engine::Container* room = engine::ContainerOf(worker.GetGameObject());
    ASSERT_NE(room, block);
    EXPECT_EQ(room->Parent(), block);
    EXPECT_EQ(worker.GetClock(), &block->Resolve<injecttest::Clock>());
    EXPECT_NE(worker.GetClock(), hall.GetClock());
    EXPECT_EQ(&worker.GetShop()->GetClock(), hall.GetClock())
        << "the scene's shop is built from the scene's clock";
}

// Each string in message is a fragment that must occur in the error text.
struct BadScene {
    const char* file;
    std::vector<std::string> message;
    friend void PrintTo(const BadScene& c, std::ostream* os) { *os << c.file; }
};

class BadSceneTest : public CompositionTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, StopsTheLoadBeforeAnyCreationStepNamingTheFault) {
    try {
        Load(GetParam().file);
        FAIL() << "the scene loaded";
    } catch (const engine::InjectError& e) {
        for (const std::string& part : GetParam().message) {
            EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
    // Injection may have begun before the fault was found, so constructor entries are allowed; an
    // Awake entry is not.
    EXPECT_THAT(_engine.GetJournal().Entries(), Not(Contains(HasSubstr("Awake"))));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BadSceneTest,
    ::testing::Values(
        BadScene{
            "Unbound.json",
            {"scene 'Unbound': nothing binds 'injecttest::Shop', asked by 'ShopClient' on 'Lonely' (id 5)"}},
        BadScene{"NoContext.json",
                 {"nothing binds 'injecttest::Clock', asked by 'Client' on 'Lonely' (id 5)"}},
        BadScene{"StrayInstaller.json",
                 {"installer 'ServicesInstaller' on 'Stray' (id 2) is not on the object of a context"}},
        BadScene{"TwoContexts.json", {"more than one scene context, on 'First' and 'Second'"}}),
    [](const auto& info) {
        // Test names may not contain a dot, so "Unbound.json" becomes "Unbound".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

} // namespace
