/*
 * Loads small JSON scenes through the game's scene check and tests what it lets pass, warns about
 * or refuses. Builder functions return scene objects as JSON; the fixture writes them to
 * Check.json in a temporary folder and has the engine load that file. The outcome is then read
 * from the warning log, the active scene or the thrown SceneFileError. Parameterised suites cover
 * the order of components and the faults of a follow camera, and a plain test covers a rig that
 * passes.
 */
#include "engine/assets/LoadContext.h"
#include "engine/core/Scene.h"
#include "game/GameSceneChecks.h"
#include "game/GameTypes.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Scenes written to a folder of their own and loaded through the game's check.
class SceneCheckTest : public ::testing::Test {
  protected:
    // Members are constructed before this body runs, so the engine already exists here. The test
    // bodies load their scenes afterwards, when the types and the check are in place.
    SceneCheckTest() {
        RegisterGameTypes(_engine->Types());
        InstallGameSceneCheck(_engine.Get());
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a load opens it.
    void Write(const json& objects) {
        std::ofstream(_assets.Path() / "Check.json") << json{{"name", "Check"}, {"objects", objects}}.dump();
    }
    void Load(const json& objects) {
        Write(objects);
        _engine->Scenes().LoadSceneFile("Check.json");
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> texts;
        for (const auto& e : _engine.LogOf(engine::LogKind::Warning)) {
            texts.push_back(e.message);
        }
        return texts;
    }

    // Declared before _engine, whose initializer takes this folder's path. Members are built in
    // declaration order and destroyed in reverse, so the folder also outlives the engine.
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
};

json BoxAnimationPart() {
    return {{"type", "BoxAnimation"}, {"id", 11}};
}

json CarriedBoxPart() {
    // The double braces around "ref" make an object; a single pair would make a two-element array.
    // The 11 is the id given in BoxAnimationPart.
    return {{"type", "CarriedBox"}, {"id", 12}, {"fields", {{"_animation", {{"ref", 11}}}}}};
}

struct BoxCase {
    const char* name;
    json components;
    bool warned;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxOrderTest : public SceneCheckTest, public ::testing::WithParamInterface<BoxCase> {};

// The box opens its animation in its enabled step, which runs in scene order: the animation must
// have had its creation step by then.
TEST_P(BoxOrderTest, ABoxListedBeforeItsAnimationIsWarnedAbout) {
    Load(json::array({{{"name", "Box"}, {"id", 10}, {"components", GetParam().components}}}));
    std::vector<std::string> warnings = Warnings();
    if (!GetParam().warned) {
        EXPECT_THAT(warnings, ::testing::IsEmpty());
        return;
    }
    // Asserted rather than expected, because the next check indexes the first entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], AllOf(HasSubstr("Check"), HasSubstr("'Box' (id 10)"), HasSubstr("CarriedBox"),
                                   HasSubstr("BoxAnimation")));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BoxOrderTest,
    ::testing::Values(BoxCase{"AnimationFirst", {BoxAnimationPart(), CarriedBoxPart()}, false},
                      BoxCase{"BoxFirst", {CarriedBoxPart(), BoxAnimationPart()}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A rig whose follow camera has the given priority.
json Rig(int priority, bool withCamera = true) {
    json camera = {{"type", "VirtualCamera"}, {"id", 21}, {"fields", {{"_priority", priority}}}};
    json follow = {{"type", "FollowCamera"}, {"id", 22}, {"fields", {{"_target", {{"ref", 30}}}}}};
    if (withCamera) {
        // Without a camera the field is left out of the file altogether, while the VirtualCamera
        // component stays on the rig.
        follow["fields"]["_camera"] = {{"ref", 21}};
    }
    return json::array(
        {{{"name", "Rig"}, {"id", 20}, {"components", {camera, follow}}}, {{"name", "Player"}, {"id", 30}}});
}

struct RigCase {
    const char* name;
    json objects;
    const char* field;
    const char* fault;
};

void PrintTo(const RigCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowRigTest : public SceneCheckTest, public ::testing::WithParamInterface<RigCase> {};

// A scene whose follow camera could never be live is an authoring fault: it fails to load, naming
// the file, the object and the field, rather than running on without a follow camera.
TEST_P(FollowRigTest, AnUnusableFollowCameraFailsTheLoad) {
    Write(GetParam().objects);
    try {
        _engine->Scenes().LoadSceneFile("Check.json");
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()),
                    AllOf(HasSubstr("Check"), HasSubstr("object 'Rig' (id 20)"), HasSubstr("FollowCamera"),
                          HasSubstr(std::string("field '") + GetParam().field + "'"),
                          HasSubstr(GetParam().fault)));
    }
    // The refused scene must not be left behind as the active one.
    EXPECT_EQ(_engine->Scenes().ActiveScene(), nullptr);
    EXPECT_TRUE(_engine.LogOf(engine::LogKind::Exception).empty()) << "no creation step ran";
}

// The last case keeps a priority of 10, which loads when the camera is wired, so the missing
// reference is its only fault.
INSTANTIATE_TEST_SUITE_P(Rigs, FollowRigTest,
                         ::testing::Values(RigCase{"PriorityZero", Rig(0), "_camera", "has 0"},
                                           RigCase{"PriorityNegative", Rig(-3), "_camera", "has -3"},
                                           RigCase{"NoCamera", Rig(10, false), "_camera", "is empty"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneCheckTest, AFollowCameraWithAPositivePriorityLoads) {
    Load(Rig(10));
    EXPECT_NE(_engine->Scenes().ActiveScene(), nullptr);
    EXPECT_TRUE(Warnings().empty());
}

} // namespace
