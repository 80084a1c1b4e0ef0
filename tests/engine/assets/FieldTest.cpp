#include "engine/assets/Probes.h"
#include "engine/core/Scene.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Fields.json: Probe (100) with a FieldProbe (101) and a child Target (102) holding the recorders
// "first" (103) and "second" (104); then Later (105) with the recorder "later" (106).
class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterProbes(_engine->Types());
        engine::Scene& scene = *_engine->Scenes().LoadSceneFile("scenes/Fields.json");
        _probe = scene.FindByName("Probe")->GetComponent<FieldProbe>();
        _target = scene.FindByName("Target");
        _later = scene.FindByName("Later");
    }
    Recorder* TargetRecorder(std::size_t index) { return _target->GetComponents<Recorder>().at(index); }

    TestEngine _engine;
    FieldProbe* _probe = nullptr;
    engine::GameObject* _target = nullptr;
    engine::GameObject* _later = nullptr;
};

TEST_F(FieldTest, ValuesAreSetByFieldName) {
    EXPECT_EQ(_probe->_count, -12);
    EXPECT_EQ(_probe->_speed, 2.5f);
    EXPECT_TRUE(_probe->_open);
    EXPECT_EQ(_probe->_title, "Fresh \"milk\"");
    EXPECT_EQ(_probe->_size, (engine::Vector2{3, 4}));
    EXPECT_EQ(_probe->_offset, (engine::Vector3{1, -2, 0.5f}));
    EXPECT_EQ(_probe->_turn, engine::Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(_probe->_tint, (engine::Color{0.5f, 0.25f, 1, 1})) << "three numbers make an opaque colour";
    EXPECT_EQ(_probe->_opaque, (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(_probe->_mood, Mood::Busy);
    EXPECT_FLOAT_EQ(_probe->_curve.Evaluate(1), 2.0f);
    EXPECT_THAT(_probe->_levels, ElementsAre(3, 1, 2));
    EXPECT_THAT(_probe->_names, ElementsAre("a", "b"));
}

TEST_F(FieldTest, AFieldOfTheBaseClassIsSetThroughTheDerivedType) {
    EXPECT_EQ(_probe->_baseCount, 4);
}

// A reference to an object where a component is expected takes the object's first such component;
// references may point forward in the file.
TEST_F(FieldTest, ReferencesResolveToObjectsAndComponentsById) {
    EXPECT_EQ(_probe->_object, _later);
    EXPECT_EQ(_probe->_transform, &_target->GetTransform());
    EXPECT_EQ(_probe->_recorder, TargetRecorder(1));
    EXPECT_EQ(_probe->_recorderOfObject, TargetRecorder(0));
    EXPECT_THAT(_probe->_recorders,
                ElementsAre(_later->GetComponent<Recorder>(), nullptr, TargetRecorder(0)));
    EXPECT_EQ(_probe->_none, nullptr);
}

} // namespace
