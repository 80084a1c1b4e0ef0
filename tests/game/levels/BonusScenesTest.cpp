/*
 * Loads each level after the boot scene into one engine and compares the bonuses found in its
 * objects with two lists: the one the kept ad manager holds and the ones the level's choosers
 * offer. The engine lives through the whole loop, so the manager's list is read afresh after each
 * load.
 */
#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/nav/NavWorld.h"
#include "game/GameTypes.h"
#include "game/interface/ads/AdsManager.h"
#include "game/progression/bonus/BaseBonus.h"
#include "game/progression/bonus/BaseBonusWithGroundActivator.h"
#include "game/progression/bonus/BonusChoiser.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Inactive objects are searched too, since a scene's object list holds them as well.
template <class T> std::vector<T*> All(engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& object : scene.Objects()) {
        for (T* component : object->GetComponents<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

// Compares addresses, so another bonus of the same type does not count as a match.
bool Holds(const std::vector<BaseBonus*>& list, const BaseBonus* bonus) {
    return std::find(list.begin(), list.end(), bonus) != list.end();
}

// Every level of the build, loaded in turn as the game loads it: its own ad manager copy hands the
// kept manager the level's bonuses, and an ad watched for a bonus left out of that list would pay
// it with an error in the log.
TEST(BonusScenesTest, EveryBonusOfALevelIsListedWithItsAdManager) {
    TestEngine engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    RegisterGameTypes(engine->Types());
    engine->Module<engine::Composition>();
    engine->Module<engine::NavWorld>();
    const int count = engine->Scenes().SceneCountInBuildSettings();
    // Index 0 is the boot scene; with 9 scenes in the list the loop runs from 1 to 8.
    for (int index = 1; index < count; ++index) {
        engine::Scene* scene = engine->Scenes().LoadSceneNow(index);
        ASSERT_NE(scene, nullptr) << "build index " << index;
        SCOPED_TRACE(scene->Name());
        ASSERT_EQ(All<AdsManagement::AdsManager>(*scene).size(), 1u) << "one ad manager copy per level";
        const std::vector<BaseBonus*> bonuses = All<BaseBonus>(*scene);
        const std::vector<BonusChoiser*> choosers = All<BonusChoiser>(*scene);
        // The hand-over needs a frame to run, so the kept manager is read only after this step.
        engine.Step();
        auto* kept = AdsManagement::AdsManager::AdsManagerInstance(engine.Get());
        ASSERT_NE(kept, nullptr);
        const std::vector<BaseBonus*>& listed = kept->RewardedBonuses();
        for (const BaseBonus* bonus : bonuses) {
            EXPECT_TRUE(Holds(listed, bonus)) << bonus->GetGameObject().Name() << " is not listed";
            // The cast gives null for other kinds of bonus, which need no chooser.
            if (dynamic_cast<const BaseBonusWithGroundActivator*>(bonus)) {
                EXPECT_TRUE(
                    std::any_of(choosers.begin(), choosers.end(),
                                [bonus](const BonusChoiser* c) { return Holds(c->Bonuses(), bonus); }))
                    << bonus->GetGameObject().Name() << " is offered by no chooser";
            }
        }
        // Without a bonus the loop above would check nothing and still pass.
        EXPECT_FALSE(bonuses.empty());
    }
}

} // namespace
