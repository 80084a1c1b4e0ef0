#include "game/foundation/Boot/Preload.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/foundation/Boot/LevelPreferences.h"
#include "game/goods/movement/Player.h"
#include "game/interface/ads/AdsManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

namespace Keys = LevelPreferences;

// The real boot scene with a build of three levels (the placeholder level under two indices), so
// the build index of the opened scene tells which preference was followed.
class PreloadTest : public ::testing::Test {
  protected:
    PreloadTest() { RegisterGameTypes(_engine->Types()); }
    void Boot() { _engine->Scenes().LoadSceneNow(0); }
    void Step(int frames, float dt = 0.1f) { _engine.Step(frames, dt); }
    // Runs until a level scene is active; returns its build index.
    int RunUntilLevel() {
        for (int i = 0; i < 100; ++i) {
            Step(1);
            engine::Scene* scene = _engine->Scenes().ActiveScene();
            if (scene && scene->BuildIndex() > 0) {
                return scene->BuildIndex();
            }
        }
        return -1;
    }
    engine::Preferences& Prefs() { return _engine->Prefs(); }
    engine::Image& PersistentImage(const std::string& name) {
        return *_engine->Scenes().PersistentScene().FindByName(name)->GetComponent<engine::Image>();
    }

    TestEngine _engine{
        {{"scenes/Boot.json", "scenes/Level1.json", "scenes/Level1.json"}, 1, TYCOON_ASSET_DIR}};
};

struct StartCase {
    std::optional<int> isTransition;
    std::optional<int> playerLevel;
    std::optional<int> levelTransition;
    int opened;
    int isTransitionAfter;
};

class PreloadStartTest : public PreloadTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PreloadStartTest, OpensTheLevelThePreferencesName) {
    const StartCase c = GetParam();
    auto set = [&](const char* key, std::optional<int> value) {
        if (value) {
            Prefs().SetInt(key, *value);
        }
    };
    set(Keys::IS_TRANSITION, c.isTransition);
    set(Keys::PLAYER_LEVEL, c.playerLevel);
    set(Keys::LEVEL_TRANSITION, c.levelTransition);
    Boot();
    EXPECT_EQ(RunUntilLevel(), c.opened);
    EXPECT_TRUE(Prefs().HasKey(Keys::IS_TRANSITION));
    EXPECT_EQ(Prefs().GetInt(Keys::IS_TRANSITION), c.isTransitionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, PreloadStartTest,
    ::testing::Values(StartCase{{}, {}, {}, 1, 0},   // first launch
                      StartCase{{}, 2, {}, 2, 0},    // cold start opens the last level played
                      StartCase{-3, 2, 1, 2, 0},     // a negative flag is a cold start, rewritten as 0
                      StartCase{0, 2, 1, 2, 0},      //
                      StartCase{1, 1, 2, 2, 1},      // a level switch opens the target and keeps the flag
                      StartCase{7, 2, {}, 1, 7},     // switch without a stored target opens level 1
                      StartCase{{}, 9, {}, 1, 0},    // a stored level outside the build falls back to 1
                      StartCase{1, 2, 0, 1, 1},      // the boot scene is never a level
                      StartCase{{}, -4, {}, 1, 0})); //

TEST_F(PreloadTest, ALevelOutsideTheBuildIsLogged) {
    Prefs().SetInt(Keys::PLAYER_LEVEL, 12);
    Boot();
    RunUntilLevel();
    bool logged = false;
    for (const auto& e : _engine.Log()) {
        logged |= e.message.find("12") != std::string::npos && e.kind == engine::LogKind::Warning;
    }
    EXPECT_TRUE(logged);
}

// 0.1 s frames: the 0.3 s wait ends in frame 4, the load is built at the end of that frame and
// seen in frame 5, the bar fills by frame 7 and the images are transparent 0.6 s after the load.
// Only then does the boot object go: until that frame a player sees the bar fill and the screen
// fade over the new level.
TEST_F(PreloadTest, WaitsThenLoadsThenFillsThenFadesAndOnlyThenHides) {
    Boot();
    Step(3);
    EXPECT_EQ(_engine->Scenes().ActiveScene()->BuildIndex(), 0);
    Step(1);
    EXPECT_EQ(_engine->Scenes().ActiveScene()->BuildIndex(), 1) << "the background load completes in frame 4";
    engine::GameObject* boot = _engine->Scenes().PersistentScene().FindByName("Preload");
    ASSERT_NE(boot, nullptr) << "the boot object survives the load";
    engine::Image& bar = PersistentImage("Loading Bar");
    engine::Image& background = PersistentImage("Background");
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f) << "the curve starts at 0";

    Step(3);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(background.Alpha(), 1.0f) << "the fade starts once the bar is full";
    EXPECT_TRUE(bar.GetGameObject().ActiveInHierarchy()) << "the full bar is shown";
    Step(3);
    EXPECT_GT(background.Alpha(), 0.0f);
    EXPECT_LT(background.Alpha(), 1.0f);
    EXPECT_TRUE(background.GetGameObject().ActiveInHierarchy()) << "the fade is shown";
    Step(1);
    EXPECT_FLOAT_EQ(background.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(bar.Alpha(), 0.0f);
    EXPECT_FALSE(boot->ActiveSelf()) << "hidden once the fade has ended";
}

TEST_F(PreloadTest, TheStartDelayIsScaledGameTime) {
    Boot();
    Step(1);
    _engine->GetTime().SetTimeScale(0);
    Step(50);
    EXPECT_EQ(_engine->Scenes().ActiveScene()->BuildIndex(), 0);
    _engine->GetTime().SetTimeScale(1);
    EXPECT_EQ(RunUntilLevel(), 1);
}

TEST_F(PreloadTest, EveryLevelSwitchPassesThroughTheBootSceneAgain) {
    Boot();
    ASSERT_EQ(RunUntilLevel(), 1);
    Step(10);
    // The level's avatar writes the switch flag as its scene ends.
    _engine->Scenes().ActiveScene()->FindByName("Player")->GetComponent<Player>()->SetIsTransition(true);
    Prefs().SetInt(Keys::LEVEL_TRANSITION, 2);
    _engine->Scenes().LoadScene(0);
    Step(1);
    EXPECT_EQ(_engine->Scenes().ActiveScene()->BuildIndex(), 0);
    EXPECT_EQ(RunUntilLevel(), 2);
    std::vector<engine::GameObject*> bootObjects;
    for (const auto& o : _engine->Scenes().PersistentScene().Objects()) {
        if (o->GetComponent<Preload>()) {
            bootObjects.push_back(o.get());
        }
    }
    ASSERT_EQ(bootObjects.size(), 2u) << "each pass brings its own boot object";
    EXPECT_FALSE(bootObjects[0]->ActiveSelf());
    EXPECT_TRUE(bootObjects[1]->ActiveSelf()) << "the switch shows its loading screen too";
    Step(10);
    EXPECT_FALSE(bootObjects[1]->ActiveSelf());
}

// The boot scene's ad manager is the one kept: its service is up in the level, and the next pass
// through the boot scene keeps the same manager.
TEST_F(PreloadTest, TheBootScenesAdManagerIsKeptAcrossLevelSwitches) {
    Boot();
    ASSERT_EQ(RunUntilLevel(), 1);
    Step(15);
    AdsManagement::AdsManager* kept = AdsManagement::AdsManager::AdsManagerInstance(_engine.Get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(&kept->GetGameObject().GetScene(), &_engine->Scenes().PersistentScene());
    EXPECT_TRUE(kept->CheckRewardedAd());
    EXPECT_TRUE(kept->CheckInterstitialAd());
    _engine->Scenes().LoadScene(0);
    EXPECT_EQ(RunUntilLevel(), 1);
    EXPECT_EQ(AdsManagement::AdsManager::AdsManagerInstance(_engine.Get()), kept);
    int managers = 0;
    for (const auto& o : _engine->Scenes().PersistentScene().Objects()) {
        managers += o->GetComponent<AdsManagement::AdsManager>() != nullptr && !o->IsDestroyed();
    }
    EXPECT_EQ(managers, 1);
}

TEST_F(PreloadTest, PreferencesWrittenAtBootSurviveARestart) {
    Prefs().SetInt(Keys::IS_TRANSITION, -1);
    Boot();
    RunUntilLevel();
    _engine.Restart();
    EXPECT_EQ(Prefs().GetInt(Keys::IS_TRANSITION, 5), 0);
}

} // namespace
