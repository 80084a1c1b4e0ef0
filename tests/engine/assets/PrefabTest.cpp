#include "engine/assets/Probes.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Crate.json is Crate (a recorder "crate" and a FieldProbe referring to it) with children Lid
// (with Handle) and Base. Prefabs.json holds a Red Crate instance (700) with overrides, and Shelf
// (800) with an inactive crate instance (810).
class PrefabTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterProbes(_engine->Types()); }
    static std::vector<std::int32_t> IdsInPreOrder(engine::GameObject& root) {
        std::vector<std::int32_t> ids{root.InstanceId()};
        for (engine::Transform* child : root.GetTransform().Children()) {
            for (std::int32_t id : IdsInPreOrder(child->GetGameObject())) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    engine::Scene& LoadPrefabs() { return *_engine->Scenes().LoadSceneFile("scenes/Prefabs.json"); }

    TestEngine _engine;
};

TEST_F(PrefabTest, InstanceObjectsTakeConsecutiveIdsFromTheInstanceIdInPreOrder) {
    engine::Scene& scene = LoadPrefabs();
    EXPECT_THAT(IdsInPreOrder(*scene.FindById(700)), ElementsAre(700, 701, 702, 703));
    EXPECT_THAT(IdsInPreOrder(*scene.FindById(800)), ElementsAre(800, 810, 811, 812, 813));
    EXPECT_EQ(scene.FindById(702)->Name(), "Handle");
}

TEST_F(PrefabTest, OverridesReplaceTheFieldsOfTheInstanceOnly) {
    engine::Scene& scene = LoadPrefabs();
    engine::GameObject& red = *scene.FindById(700);
    engine::GameObject& plain = *scene.FindById(810);
    EXPECT_EQ(red.Name(), "Red Crate");
    EXPECT_EQ(red.GetTransform().LocalPosition(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(red.GetComponent<Recorder>()->Label(), "red");
    EXPECT_EQ(red.GetComponent<FieldProbe>()->_count, 9);
    EXPECT_EQ(red.GetComponent<FieldProbe>()->_object, scene.FindById(800))
        << "an override refers into the scene";
    EXPECT_EQ(plain.GetComponent<Recorder>()->Label(), "crate");
    EXPECT_EQ(plain.GetComponent<FieldProbe>()->_count, 3);
    EXPECT_FALSE(plain.ActiveSelf());
}

TEST_F(PrefabTest, ReferencesInsideAPrefabStayInsideTheirInstance) {
    engine::Scene& scene = LoadPrefabs();
    for (std::int32_t id : {700, 810}) {
        engine::GameObject& crate = *scene.FindById(id);
        EXPECT_EQ(crate.GetComponent<FieldProbe>()->_recorder, crate.GetComponent<Recorder>()) << id;
    }
}

// The scene knows the parts of an instance by their consecutive ids.
TEST_F(PrefabTest, ASceneRefersToAPartOfAnInstanceByItsConsecutiveId) {
    engine::Scene& scene = LoadPrefabs();
    engine::GameObject* handle = scene.FindById(812);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Name(), "Handle");
    EXPECT_EQ(scene.FindById(900)->GetComponent<FieldProbe>()->_object, handle);
}

// Objects made at run time count down from -1 in build order, and an instance is created only once
// it is complete, with its fields set.
TEST_F(PrefabTest, ARunTimeInstanceTakesIdsFromTheRunTimeCounterAndIsCreatedComplete) {
    engine::Scene& scene = LoadPrefabs();
    _engine->CreateObject("made first");
    engine::SceneLoader loader(_engine.Get());
    _engine.GetJournal().Take();
    engine::GameObject& first = loader.Instantiate("prefabs/Crate.json", scene, nullptr);
    engine::GameObject& second = loader.Instantiate("prefabs/Crate.json", scene, nullptr);
    EXPECT_THAT(IdsInPreOrder(first), ElementsAre(-2, -3, -4, -5));
    EXPECT_THAT(IdsInPreOrder(second), ElementsAre(-6, -7, -8, -9));
    EXPECT_THAT(_engine.GetJournal().Take(),
                ElementsAre("crate.Awake", "crate.OnEnable", "crate.Awake", "crate.OnEnable"));
    EXPECT_EQ(first.GetComponent<FieldProbe>()->_recorder, first.GetComponent<Recorder>());
}

} // namespace
