/*
 * Loads scene 1 of the build, spawns a reward and checks where the money icons stand in the draw
 * list taken from the engine. The list is read only after the steps that follow the spawn.
 * Position in screenUi stands for drawing order, so what comes later lies on top.
 */
#include "app/desktop/DrawList.h"

#include "engine/assets/BuildList.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Container.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/interface/MoneyUI.h"
#include "game/progression/RewardSpawner.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The flying money icons are screen images like the HUD's own: the desktop player draws them over
// the money counter they fly to.
TEST(DrawListTest, FlyingMoneyIconsAreDrawnOverTheScreenAfterTheCounter) {
    TestEngine engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    RegisterGameTypes(engine->Types());
    engine->Module<engine::Composition>();
    engine->Module<engine::NavWorld>();
    engine::Scene* scene = engine->Scenes().LoadSceneNow(1);
    engine.Step();
    engine::ContainerOf(*scene->FindByName("Context"))->Resolve<RewardSpawner>().SpawnReward(10, 1);
    engine.Step(2);

    const DrawList list = DrawList::Of(engine.Get());
    auto isIcon = [](const UiElement& e) {
        return e.image && e.image->GetGameObject().GetComponent<Tessary::UI::MoneyUI>();
    };
    // Without this count the order check below would also pass on a list that holds no icons.
    EXPECT_EQ(std::count_if(list.screenUi.begin(), list.screenUi.end(), isIcon), 10);
    auto counter = std::find_if(list.screenUi.begin(), list.screenUi.end(), [](const UiElement& e) {
        return e.image && e.image->GetGameObject().Name() == "Money Icon";
    });
    // With no counter found, the range below would be the whole list, so the test stops here.
    ASSERT_NE(counter, list.screenUi.end());
    EXPECT_TRUE(std::none_of(list.screenUi.begin(), counter, isIcon)) << "drawn over the counter";
}

} // namespace
