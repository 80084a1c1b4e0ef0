#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/nav/NavWorld.h"
#include "game/GameTypes.h"
#include "game/progression/pointers/BaseTutorPointer.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/quests/Quest.h"
#include "game/progression/quests/Tutorial.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Every level of the build, loaded in turn as the game loads it.
class QuestScenesTest : public ::testing::Test {
  protected:
    QuestScenesTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
    }

    template <class F> void ForEachLevel(F check) {
        int count = _engine->Scenes().SceneCountInBuildSettings();
        for (int index = 1; index < count; ++index) {
            engine::Scene* scene = _engine->Scenes().LoadSceneNow(index);
            ASSERT_NE(scene, nullptr) << "build index " << index;
            SCOPED_TRACE(scene->Name());
            check(*scene);
        }
    }

    template <class T> static std::vector<T*> All(engine::Scene& scene) {
        std::vector<T*> found;
        for (const auto& object : scene.Objects()) {
            if (T* component = object->GetComponent<T>()) {
                found.push_back(component);
            }
        }
        return found;
    }

    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
};

// A chain's record is kept under its object's name and a step's gathered reward under its
// object's name, with no scene in either: two alike anywhere in the build would share them.
TEST_F(QuestScenesTest, ChainAndStepNamesAreUniqueAcrossTheLevels) {
    std::map<std::string, std::string> chains;
    std::map<std::string, std::string> steps;
    int levelsWithAChain = 0;
    ForEachLevel([&](engine::Scene& scene) {
        std::vector<engine::Component*> owners;
        for (Quest* quest : All<Quest>(scene)) {
            owners.push_back(quest);
        }
        for (Tutorial* tutorial : All<Tutorial>(scene)) {
            owners.push_back(tutorial);
        }
        levelsWithAChain += owners.empty() ? 0 : 1;
        for (engine::Component* owner : owners) {
            auto [at, fresh] = chains.emplace(owner->GetGameObject().Name(), scene.Name());
            EXPECT_TRUE(fresh) << "chain '" << at->first << "' also in " << at->second;
        }
        for (BaseTutorialPart* step : All<BaseTutorialPart>(scene)) {
            auto [at, fresh] = steps.emplace(step->GetGameObject().Name(), scene.Name());
            EXPECT_TRUE(fresh) << "step '" << at->first << "' also in " << at->second;
        }
    });
    EXPECT_GE(levelsWithAChain, 1);
}

// The steps carry what the editor's set-up would give them: the next step of the chain (the last
// one itself), and the scene's air arrow when they name no pointer of their own.
TEST_F(QuestScenesTest, StepsCarryTheNextStepsAndPointersOfTheAutoSetUp) {
    ForEachLevel([&](engine::Scene& scene) {
        BaseTutorPointer* airArrow = nullptr;
        for (const auto& object : scene.Objects()) {
            if (object->Name() == "AirArrow") {
                airArrow = object->GetComponent<BaseTutorPointer>();
            }
        }
        for (Quest* quest : All<Quest>(scene)) {
            for (BaseTutorialPart* step : All<BaseTutorialPart>(scene)) {
                if (!step->AutoSetUp()) {
                    continue;
                }
                SCOPED_TRACE(step->GetGameObject().Name());
                EXPECT_EQ(step->NextTutorParts(), quest->AutoNextParts(*step));
                const auto& pointers = step->Pointers();
                bool named =
                    std::any_of(pointers.begin(), pointers.end(), [](auto* p) { return p != nullptr; });
                EXPECT_TRUE(named) << "no pointer";
                if (airArrow) {
                    EXPECT_NE(std::find(pointers.begin(), pointers.end(), airArrow), pointers.end());
                }
            }
        }
    });
}

} // namespace
