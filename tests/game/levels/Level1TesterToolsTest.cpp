/*
 * Runs the rate prompt and the cheat controls inside the loaded first level and checks what they
 * change elsewhere in the scene. Each test gets a fresh fixture, and with it its own engine and
 * scene, so speeds or cameras changed by one test do not reach the next. A test finds components
 * by object name, acts on them, then reads the result from other objects. Events, clicks and
 * presets are checked straight after the call, while a key press is followed by an engine step
 * first.
 */
#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/interface/RateUs.h"
#include "game/interface/cheats/CameraCheat.h"
#include "game/interface/cheats/CheatPanelToggle.h"
#include "game/interface/cheats/SpeedCheat.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/upgrades/CashierUpgrader.h"
#include "game/progression/upgrades/FabricUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A new game of the first level, as the game sets up its engine: the rate prompt and the testers'
// panel the level carries.
class Level1TesterToolsTest : public ::testing::Test {
  protected:
    // Types and modules are registered before the scene loads, and one step runs before any test
    // body looks at it.
    Level1TesterToolsTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
        _scene = _engine->Scenes().LoadSceneNow(1);
        _engine.Step();
    }
    engine::GameObject& Object(const std::string& name) const { return ObjectNamed(_scene, name); }
    template <class T> T& Get(const std::string& name) const { return ComponentNamed<T>(_scene, name); }
    // The first four speeds of a speed line.
    static std::vector<float> FirstSpeeds(const UpgradableObjectInfo& info) {
        // Returns a copy, so a list read earlier keeps its numbers when a preset is set later. The
        // min keeps the end iterator inside the vector: a line with three values gives three, not
        // four.
        const std::vector<float>& values = info.SpeedUpgradeInfo().ValueOnlevels();
        return {values.begin(), values.begin() + std::min<std::size_t>(4, values.size())};
    }
    std::vector<float> PlayerSpeeds() {
        return FirstSpeeds(Get<PlayerUpgrader>("Level1 Player Upgrader").PlayerInfo());
    }
    std::vector<float> MillWorkerSpeeds() {
        return FirstSpeeds(Get<FabricUpgrader>("Mill Upgrader").HelperWorkerInfo());
    }
    std::vector<float> CashierSpeeds() {
        return FirstSpeeds(Get<CashierUpgrader>("Checkout Upgrader").HelperWorkerInfo());
    }

    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    // Points into the engine's loaded scene and is not owned here; it is null until the
    // constructor body has loaded the level.
    engine::Scene* _scene = nullptr;
};

TEST_F(Level1TesterToolsTest, TheRatePromptFirstOpensWhenTheFourthQuestStepCompletes) {
    EXPECT_FALSE(Object("Rate Us Popup").ActiveInHierarchy());
    BaseTutorialPart& serve = Get<BaseTutorialPart>("Level1 Serve Customer");
    // Raising the event by hand stands in for playing the quest up to this step.
    serve.CompletedEvent.Raise(&serve);
    EXPECT_TRUE(Object("Rate Us Popup").ActiveInHierarchy());
    Get<engine::Button>("Rate Us Later").Click();
    EXPECT_FALSE(Object("Rate Us Popup").ActiveInHierarchy());
    EXPECT_EQ(_engine->Prefs().GetInt(RateUs::FIRST_START_KEY), 1);
}

TEST_F(Level1TesterToolsTest, ThePanelStaysHiddenWithoutCheats) {
    EXPECT_FALSE(Object("Cheat Panel").ActiveSelf());
    // The same key opens the panel in the camera test; the difference here is that CheatsAllowed
    // was not created.
    _engine->Module<engine::KeyPresses>().Press(engine::KeyPresses::Key::F1);
    _engine.Step();
    EXPECT_FALSE(Object("Cheat Panel").ActiveSelf());
}

struct PresetCase {
    int preset;
    std::vector<float> player;
    // Needs at least three entries, because the preset test copies the first three by iterator.
    std::vector<float> workers;
};

class Level1SpeedPresetTest : public Level1TesterToolsTest,
                              public ::testing::WithParamInterface<PresetCase> {};

// The player's line is at its first level in a new game, so its first speed is applied. The
// workers' lines of this level have three levels: the preset's fourth speed has nowhere to go.
TEST_P(Level1SpeedPresetTest, APresetWritesTheFirstFourSpeedsAndAppliesTheCurrentOne) {
    Get<SpeedCheat>("Speed").SetPreset(GetParam().preset);
    // For preset 2, {4, 5, 6, 7} becomes {4, 5, 6}, the length FirstSpeeds returns for a line of
    // three levels.
    const std::vector<float> workers(GetParam().workers.begin(), GetParam().workers.begin() + 3);
    EXPECT_EQ(PlayerSpeeds(), GetParam().player);
    EXPECT_EQ(MillWorkerSpeeds(), workers);
    EXPECT_EQ(CashierSpeeds(), workers);
    // The line must not have grown to make room for the fourth speed.
    EXPECT_EQ(Get<FabricUpgrader>("Mill Upgrader").HelperWorkerInfo().SpeedUpgradeInfo().MaxLevel(), 3);
    EXPECT_FLOAT_EQ(Get<engine::NavMeshAgent>("Player").Speed(), GetParam().player.front());
}

// Presets 0 and 1 differ only in the player's fourth speed, 15 against 14; preset 2 also slows the
// workers. The speeds are compared exactly, which works because 11.5 and the whole numbers have
// exact float values.
INSTANTIATE_TEST_SUITE_P(Presets, Level1SpeedPresetTest,
                         ::testing::Values(PresetCase{0, {9, 11, 13, 15}, {4, 6, 8, 10}},
                                           PresetCase{1, {9, 11, 13, 14}, {4, 6, 8, 10}},
                                           PresetCase{2, {9, 10, 11.5f, 13}, {4, 5, 6, 7}}));

TEST_F(Level1TesterToolsTest, PresetOneAfterTwoRestoresTheWorkersAndAnUnknownPresetChangesNothing) {
    SpeedCheat& speed = Get<SpeedCheat>("Speed");
    speed.SetPreset(2);
    speed.SetPreset(1);
    // Preset 2 left 4, 5, 6 here, so 4, 6, 8 shows that preset 1 rewrote the line.
    EXPECT_EQ(MillWorkerSpeeds(), (std::vector<float>{4, 6, 8}));
    // 3 and -1 lie just outside the presets 0 to 2. The 14 checked below still identifies preset
    // 1, as preset 0 would give 15.
    speed.SetPreset(3);
    speed.SetPreset(-1);
    EXPECT_EQ(PlayerSpeeds(), (std::vector<float>{9, 11, 13, 14}));
}

// The camera page takes the cameras' set-up when the panel first opens.
TEST_F(Level1TesterToolsTest, TwoCameraSwitchesBringTheFirstSetUpBack) {
    // Has to come before the key press, or the panel stays hidden.
    _engine->Module<CheatsAllowed>();
    _engine->Module<engine::KeyPresses>().Press(engine::KeyPresses::Key::F1);
    _engine.Step();
    ASSERT_TRUE(Object("Camera").ActiveInHierarchy());
    FollowCamera& follow = Get<FollowCamera>("Follow Camera");
    DirectCamera& direct = Get<DirectCamera>("Main Camera");
    // These are copies taken before the first switch, so they still hold the starting set-up when
    // compared at the end.
    const engine::Vector3 rotation = follow.GetTransform().EulerAngles();
    const engine::Vector3 distance = follow.DistanceToTarget();
    const engine::Vector3 offset = direct.Offset();
    CameraCheat& cheat = Get<CameraCheat>("Camera");
    cheat.ChangeCamera();
    EXPECT_EQ(Get<engine::Text>("Camera Toggle Label").GetText(), "NEW");
    EXPECT_NEAR(follow.GetTransform().EulerAngles().x, 60, 1e-3);
    // Proves the first switch really moved the camera; otherwise the final comparison would pass
    // without anything being restored.
    EXPECT_NE(direct.Offset(), offset);
    cheat.ChangeCamera();
    EXPECT_EQ(Get<engine::Text>("Camera Toggle Label").GetText(), "OLD");
    const engine::Vector3 back = follow.GetTransform().EulerAngles();
    EXPECT_NEAR(back.x, rotation.x, 1e-3);
    EXPECT_NEAR(back.y, rotation.y, 1e-3);
    // The length of the difference covers all three axes with one tolerance.
    EXPECT_NEAR((follow.DistanceToTarget() - distance).Magnitude(), 0, 1e-4);
    EXPECT_NEAR((direct.Offset() - offset).Magnitude(), 0, 1e-4);
}

} // namespace
