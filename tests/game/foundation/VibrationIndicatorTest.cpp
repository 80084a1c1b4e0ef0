/*
 * Checks that goods handed to or from the player's carrier make the device pulse, no more often
 * than the cool-down allows and not at all when a preference switches vibration off. The fixture
 * writes a level whose own installer binds the avatar, loads it and returns the carrier. The tests
 * then raise the carrier's events by hand, step frames and count the pulses held by the haptics
 * module. Preferences have to be set before the level is loaded.
 */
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
#include "support/VibratingPlayerScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Hands the scene's avatar to the haptic service, as the level's own binder does.
class PlayerInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override {
        container.BindInstance(_player, FieldPlace("_player"));
    }
    // Exposes the private pointer to the scene loader under "_player", the same name that the
    // binding gives as its place.
    static void Describe(engine::TypeBuilder<PlayerInstaller>& t) {
        t.Field("_player", &PlayerInstaller::_player);
    }

  private:
    // Points at a component of the scene and owns nothing; null until the loader fills it.
    Player* _player = nullptr;
};

// A level with the settings installer, the avatar ("Player": its carrier and Player) and a
// vibration indicator on the carrier's hand-overs.
class VibrationIndicatorTest : public ::testing::Test {
  protected:
    // The order matters: types first, since the scene names them, then the composition module,
    // then the scene itself. One frame is run before the carrier is handed out.
    PlayerGatherer& Load(TestEngine& engine) {
        RegisterGameTypes(engine->Types());
        engine->Types().Register<PlayerInstaller>("PlayerInstaller");
        engine->Module<engine::Composition>();
        // Ref 11 must stay the id of the carrier in the scene that WriteVibratingPlayerScene
        // produces.
        nlohmann::json indicator = {
            {"name", "Stack Vibration"},
            {"id", 20},
            {"components",
             {{{"type", "Indicator.VibrationIndicator"}, {"fields", {{"_gatherer", {{"ref", 11}}}}}}}}};
        WriteVibratingPlayerScene(_assets.Path(), "ConsumablesPoolsInstallerLevel1", "PlayerInstaller",
                                  nlohmann::json::array(), nlohmann::json::array({indicator}));
        engine::Scene& scene = *engine->Scenes().LoadSceneFile("Level.json");
        engine.Step();
        return *scene.FindByName("Player")->GetComponent<PlayerGatherer>();
    }

    // Held by the fixture so that the folder outlives the engines, which the tests create as
    // locals.
    TempFolder _assets;
};

TEST_F(VibrationIndicatorTest, TenGoodsWithinTheCoolDownGiveOnePulse) {
    TestEngine engine({{}, 1, _assets.Path()});
    PlayerGatherer& gatherer = Load(engine);
    // A reference to the live list, so later pulses show up in it without asking again.
    const auto& pulses = engine->Module<engine::Haptics>().Pulses();
    for (int good = 0; good < 10; ++good) {
        (good % 2 ? gatherer.PopedEvent : gatherer.PushedEvent)(ConsumableType::Milk);
        engine.Step();
    }
    EXPECT_EQ(pulses.size(), 1u);
    // The tenth hand-over comes 9 frames, 0.15 s, after the first and is still dropped. Three more
    // frames make 13, about 0.217 s, and the next one plays.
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
    // The first case is the control: with the switch on, the same ten hand-overs do pulse once.
    // The other two turn off one switch each.
    for (Case c : {Case{"Vibration", 1, 1}, Case{"Vibration", 0, 0},
                   Case{Settings::Vibration::Vibration::ACTIVE_KEY, 0, 0}}) {
        // A new engine per case starts with an empty pulse list and a cool-down that is not
        // running.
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
