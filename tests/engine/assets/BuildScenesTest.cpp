#include "engine/assets/BuildList.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/nav/NavWorld.h"
#include "game/GameTypes.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

using ::testing::IsEmpty;

// Every scene of the game's build loads, composed as the game composes it, without a complaint, and no
// instance id of a scene file is used twice across the whole build, prefab instances included.
TEST(BuildScenesTest, EverySceneLoadsAndObjectIdsAreUniqueAcrossTheBuild) {
    std::vector<std::string> scenes = engine::ReadBuildList(TYCOON_ASSET_DIR);
    std::map<std::int32_t, std::string> owners;
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        SCOPED_TRACE(scenes[index]);
        TestEngine engine({scenes, 1, TYCOON_ASSET_DIR});
        RegisterGameTypes(engine->Types());
        engine->Module<engine::Composition>();
        engine->Module<engine::NavWorld>();
        engine::Scene& scene = *engine->Scenes().LoadSceneNow(static_cast<int>(index));
        for (engine::Scene* part : {&scene, &engine->Scenes().PersistentScene()}) {
            for (const auto& object : part->Objects()) {
                // Pool members take run-time ids, counted anew by every engine: only file ids are
                // the build's.
                if (object->InstanceId() < 0) {
                    continue;
                }
                auto [it, added] =
                    owners.emplace(object->InstanceId(), scenes[index] + ": " + object->Name());
                EXPECT_TRUE(added) << "id " << object->InstanceId() << " of " << object->Name() << " is also "
                                   << it->second;
            }
        }
        EXPECT_THAT(engine.LogOf(engine::LogKind::Error), IsEmpty());
        EXPECT_THAT(engine.LogOf(engine::LogKind::Exception), IsEmpty());
    }
    EXPECT_GT(owners.size(), scenes.size());
}

} // namespace
