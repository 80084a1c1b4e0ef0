#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/Player.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/Storage.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/levels/Level.h"
#include "game/progression/places/BuildPlace.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::IsEmpty;

// The cafe, the second level of the game's build, from an empty save, set up as the game sets up its
// engine; 60 frames a second.
class Level2Test : public ::testing::Test {
  protected:
    static constexpr int BUILD_INDEX = 2;
    static constexpr int START_MONEY = 30;
    static constexpr int OPENING_REWARD = 100;

    Level2Test() { Load(); }

    void Load() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
        _scene = _engine->Scenes().LoadSceneNow(BUILD_INDEX);
        _engine.Step();
    }
    void Restart() {
        _engine.Restart();
        Load();
    }
    engine::GameObject& Object(const std::string& name) const { return ObjectNamed(_scene, name); }
    template <class T> T& Get(const std::string& name) const { return ComponentNamed<T>(_scene, name); }
    int Money() const { return static_cast<int>(Get<PlayerGatherer>("Player").Money()); }
    void StandAt(const std::string& place, float seconds) {
        Get<engine::NavMeshAgent>("Player").Warp(Object(place).GetTransform().Position());
        _engine.Step(static_cast<int>(seconds * 60));
    }
    template <class T> engine::PooledFactory<T>& Factory() {
        return engine::ContainerOf(Object("Player"))->Resolve<engine::PooledFactory<T>>();
    }
    void ExpectACleanLog() const {
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Error), IsEmpty());
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Exception), IsEmpty());
    }

    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    engine::Scene* _scene = nullptr;
};

// The first visit greets with the opening reward; its button pays it, hides the window and brings
// the menu back. Paid once: a restart shows no window and the wallet keeps what it had.
TEST_F(Level2Test, TheOpeningRewardIsPaidOnceAcrossARestart) {
    ASSERT_EQ(_scene->Name(), "Level2");
    EXPECT_TRUE(Object("Opening Reward").ActiveSelf());
    EXPECT_FALSE(Object("Levels Entry").ActiveSelf()) << "the menu waits behind the window";
    EXPECT_EQ(Money(), START_MONEY);
    Get<engine::Button>("Opening Reward Collect").Click();
    EXPECT_FALSE(Object("Opening Reward").ActiveSelf());
    EXPECT_TRUE(Object("Levels Entry").ActiveSelf());
    _engine.Step(5 * 60);
    EXPECT_EQ(Money(), START_MONEY + OPENING_REWARD);
    Restart();
    EXPECT_FALSE(Object("Opening Reward").ActiveSelf());
    _engine.Step(5 * 60);
    EXPECT_EQ(Money(), START_MONEY + OPENING_REWARD);
    ExpectACleanLog();
}

// Beans brought to the machine's loader come out as coffee once the machine is built, and the
// build grants experience on the level's own table.
TEST_F(Level2Test, TheCoffeeMachineTurnsBeansIntoCoffee) {
    Get<engine::Button>("Opening Reward Collect").Click();
    _engine.Step(5 * 60);
    auto& place = Get<BuildPlace>("Coffee Machine Place");
    ASSERT_LE(static_cast<int>(place.Cost()), Money()) << "the opening reward pays for the machine";
    EXPECT_FALSE(Object("Coffee Machine").ActiveSelf());
    StandAt("Coffee Machine Place", 12);
    EXPECT_TRUE(Object("Coffee Machine").ActiveSelf());
    EXPECT_TRUE(Object("Beans Loader").ActiveSelf());
    const Exp::Experience* experience = place.Experience();
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(experience->CurrentValue(), place.ExpOnBuild());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Factory<CarriedCoffeeBeans>().Create()));
    }
    StandAt("Beans Loader", 3);
    StandAt("Spawn Point", 15);
    EXPECT_GT(Get<Storage>("Coffee Storage").GetCount(), 0);
    ExpectACleanLog();
}

// Adding a level to the build adds its plate to every level's list.
TEST(LevelContent, EveryLevelListHoldsOnePlatePerLevelOfTheBuild) {
    const std::vector<std::string> scenes = engine::ReadBuildList(TYCOON_ASSET_DIR);
    TestEngine engine{{scenes, 1, TYCOON_ASSET_DIR}};
    RegisterGameTypes(engine->Types());
    engine->Module<engine::Composition>();
    engine->Module<engine::NavWorld>();
    int lists = 0;
    for (int index = 1; index < static_cast<int>(scenes.size()); ++index) {
        engine::Scene* scene = engine->Scenes().LoadSceneNow(index);
        engine.Step();
        for (const auto& object : scene->Objects()) {
            if (const Level* list = object->GetComponent<Level>()) {
                EXPECT_EQ(list->LevelsModels().size(), scenes.size() - 1) << scene->Name();
                ++lists;
            }
        }
    }
    EXPECT_GE(lists, 1);
}

} // namespace
