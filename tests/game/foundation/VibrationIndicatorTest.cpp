#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Installer.h"
#include "engine/services/Haptics.h"
#include "game/GameTypes.h"
#include "game/foundation/Settings/Vibration.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/Player.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

// Hands the scene's avatar to the haptic service, as the level's own binder does.
class PlayerInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override {
        container.BindInstance(_player, FieldPlace("_player"));
    }
    static void Describe(engine::TypeBuilder<PlayerInstaller>& t) {
        t.Field("_player", &PlayerInstaller::_player);
    }

  private:
    Player* _player = nullptr;
};

// A level with the settings installer, the avatar ("Player": its carrier and Player) and a
// vibration indicator on the carrier's hand-overs.
class VibrationIndicatorTest : public ::testing::Test {
  protected:
    PlayerGatherer& Load(TestEngine& engine) {
        RegisterGameTypes(engine->Types());
        engine->Types().Register<PlayerInstaller>("PlayerInstaller");
        engine->Module<engine::Composition>();
        std::ofstream(_assets.Path() / "CarriedMoney.json")
            << nlohmann::json{{"object",
                               {{"name", "Coin"}, {"id", 1}, {"components", {{{"type", "CarriedMoney"}}}}}}}
                   .dump();
        nlohmann::json vibration = {{"type", 2}, {"_amplitude", 0.5}, {"_frequence", 0.5}};
        nlohmann::json context = {
            {"name", "Context"},
            {"id", 1},
            {"components",
             {{{"type", "SceneContext"}},
              {{"type", "Tessary.UI.SettingsInstaller"}, {"fields", {{"_vibrationInitValue", vibration}}}},
              {{"type", "ConsumablesPoolsInstallerLevel1"},
               {"fields", {{"_carriedMoney", "CarriedMoney.json"}, {"_transformGroupName", "Goods"}}}},
              {{"type", "PlayerInstaller"}, {"fields", {{"_player", {{"ref", 12}}}}}}}}};
        nlohmann::json player = {
            {"name", "Player"},
            {"id", 10},
            {"components",
             {{{"type", "PlayerGatherer"}, {"id", 11}},
              {{"type", "Player"}, {"id", 12}, {"fields", {{"_gatherer", {{"ref", 11}}}}}}}}};
        nlohmann::json indicator = {
            {"name", "Stack Vibration"},
            {"id", 20},
            {"components",
             {{{"type", "Indicator.VibrationIndicator"}, {"fields", {{"_gatherer", {{"ref", 11}}}}}}}}};
        std::ofstream(_assets.Path() / "Level.json")
            << nlohmann::json{{"name", "Level"}, {"objects", {context, player, indicator}}}.dump();
        engine::Scene& scene = *engine->Scenes().LoadSceneFile("Level.json");
        engine.Step();
        return *scene.FindByName("Player")->GetComponent<PlayerGatherer>();
    }

    TempFolder _assets;
};

TEST_F(VibrationIndicatorTest, TenGoodsWithinTheCoolDownGiveOnePulse) {
    TestEngine engine({{}, 1, _assets.Path()});
    PlayerGatherer& gatherer = Load(engine);
    const auto& pulses = engine->Module<engine::Haptics>().Pulses();
    for (int good = 0; good < 10; ++good) {
        (good % 2 ? gatherer.PopedEvent : gatherer.PushedEvent)(ConsumableType::Milk);
        engine.Step();
    }
    EXPECT_EQ(pulses.size(), 1u);
    engine.Step(3);
    gatherer.PushedEvent(ConsumableType::Milk);
    EXPECT_EQ(pulses.size(), 2u);
}

TEST_F(VibrationIndicatorTest, EitherSwitchOffKeepsHandOversStill) {
    struct Case {
        const char* key;
        int value;
        std::size_t pulses;
    };
    for (Case c : {Case{"Vibration", 1, 1}, Case{"Vibration", 0, 0},
                   Case{Settings::Vibration::Vibration::ACTIVE_KEY, 0, 0}}) {
        TestEngine engine({{}, 1, _assets.Path()});
        engine->Prefs().SetInt(c.key, c.value);
        PlayerGatherer& gatherer = Load(engine);
        for (int good = 0; good < 10; ++good) {
            gatherer.PushedEvent(ConsumableType::Milk);
            engine.Step();
        }
        EXPECT_EQ(engine->Module<engine::Haptics>().Pulses().size(), c.pulses) << c.key << " " << c.value;
    }
}

} // namespace
