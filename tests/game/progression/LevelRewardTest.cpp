/*
 * Checks how a level-up is shown and paid: the delayed window, its one-time reward, the advert
 * bonus, the experience bar and the hall textures. LoadHall builds the table and the scene from
 * JSON, Gain raises experience, and stepping frames lets the delays run out. Objects in the JSON
 * refer to each other by numeric component id, so ids and references must change together. Money
 * is read only after Settle has given the icons time to land.
 */
#include "RewardFixture.h"
#include "engine/media/Renderer.h"
#include "engine/media/SharedMaterials.h"
#include "game/GameSceneChecks.h"
#include "game/interface/StarsSpawner.h"
#include "game/interface/analytics/Analizer.h"
#include "game/progression/bonus/BaseBonus.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/experience/HallChanger.h"
#include "game/progression/experience/LevelRewarder.h"
#include "game/progression/experience/Progressbar.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// Seconds from the level-up to the window; the next constant runs from the window to its button.
// Tests that need both wait 2 + 1 + 0.5 = 3.5 seconds, half a second past the button's appearance.
constexpr float OPEN_DELAY = 2;
constexpr float GET_DELAY = 1;
constexpr int REWARD = 150;

struct HallSetup {
    std::vector<int> thresholds = {0, 10, 30};
    int halls = 3;
};

// The reward scene of a workplace hall: the experience table (level 2 pays 150, level 3 pays 300;
// hall k has the icon "icon k" and the textures "floor k" and "wall k" for the shared materials
// "Floor" and "Wall"), the level-up window, its rewarder, the experience bar with its stars, and a
// floor drawn with the shared floor material.
class LevelRewardTest : public RewardFixture {
  protected:
    // The engine already exists when this body runs, and a virtual call made while the base class
    // was being constructed could not have reached the override below, so the check is installed
    // here as well.
    LevelRewardTest() { InstallGameSceneCheck(_engine.Get()); }
    void SetUpEngine() override { InstallGameSceneCheck(_engine.Get()); }

    void LoadHall(HallSetup hall = {}) {
        // An explicit array, so that zero halls gives an empty list; a default json value would
        // stay null.
        nlohmann::json halls = nlohmann::json::array();
        for (int k = 1; k <= hall.halls; ++k) {
            const std::string n = std::to_string(k);
            halls.push_back({{"_iconInLevelUI", "icon " + n},
                             {"_floorTexture", "floor " + n},
                             {"_wallTexture", "wall " + n}});
        }
        // The two lists count differently: _expOnLevel holds level 1 at index 0, while
        // _rewardOnLevel is indexed by the level itself. Level 2 therefore has its threshold, 10,
        // at index 1 and its reward, 150, at index 2.
        nlohmann::json table = {{"_expOnLevel", hall.thresholds},
                                {"_rewardOnLevel", {0, 0, REWARD, 2 * REWARD}},
                                {"_hallDatas", halls},
                                {"_floarMaterial", "Floor"},
                                {"_wallMaterial", "Wall"}};
        // Keeps the first installer and drops those added by an earlier call, so loading a hall
        // twice in one test does not install the table and the stars pool twice.
        _extraInstallers.resize(1);
        _extraInstallers.push_back(
            {{"type", "ExperienceInstaller"}, {"fields", {{"_levelDataOnScene", table}}}});
        _extraInstallers.push_back({{"type", "Tessary.StarsPoolInstaller"},
                                    {"fields",
                                     {{"_prefab", "prefabs/ExperienceStar.json"},
                                      {"_poolInitialSize", 2},
                                      {"_transformGroupName", "Stars"}}}});
        PlayerSetup setup;
        setup.initCost = 0;
        setup.levelObjects = RewardObjects(10);
        for (const nlohmann::json& object : HallObjects()) {
            setup.levelObjects.push_back(object);
        }
        setup.bindings = {{"_rewardSpawner", Ref(321)}};
        if (_player) {
            _setup = setup;
            Restart(true);
        } else {
            LoadPlayer(setup);
        }
    }

    Exp::Experience& Experience() { return _container->Resolve<Exp::Experience>(); }
    Tessary::Rewarder::LevelRewarder& Rewarder() { return Get<Tessary::Rewarder::LevelRewarder>("Rewarder"); }
    bool WindowOpen() { return Object("Level Window").ActiveSelf(); }
    bool GetButtonShown() { return Object("Get").ActiveSelf(); }
    std::string Text(const std::string& name) { return Get<engine::Text>(name).GetText(); }
    // Changes the real value first and the displayed one second, so whatever reacts to the visual
    // change already finds the new total.
    void Gain(int points) {
        Experience().ChangeOnValue(points);
        Experience().ChangeVisualOnValue(points);
    }
    // Takes 60 frames as a second. Adding 0.5 before the cast rounds to the nearest frame, where
    // plain truncation could lose one to float error: 0.2 seconds gives 12.5, cut to 12.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    // Long enough for every icon to land.
    void Settle() { Step(SETTLE_FRAMES); }
    // Reads through the floor's own renderer, which shows that a change of the shared material
    // reaches an object drawn with it.
    std::string FloorTexture() { return Get<engine::Renderer>("Floor").GetMaterial().MainTexture(); }

  private:
    // The component's id is the object's plus one, so the label object 802 is reached as Ref(803),
    // and the next object has to skip an id.
    static nlohmann::json Labelled(const std::string& name, int id, const char* type) {
        return {{"name", name}, {"id", id}, {"components", {{{"type", type}, {"id", id + 1}}}}};
    }

    static nlohmann::json HallObjects() {
        // Starts inactive, so WindowOpen() is false until something opens it. The bonus points at
        // the rewarder, 821, which points back at the panel, 801.
        nlohmann::json window = {
            {"name", "Level Window"},
            {"id", 800},
            {"active", false},
            {"components",
             {{{"type", "Tessary.Grade.UI.LevelPanel"},
               {"id", 801},
               {"fields",
                {{"_levelText", Ref(803)},
                 {"_rewardText", Ref(805)},
                 {"_getButton", Ref(807)},
                 {"_closeButton", Ref(809)},
                 {"_moneyImage", Ref(811)},
                 {"_skinImage", Ref(813)}}}},
              {{"type", "Tessary.Bonus.LevelMoneyBonus"},
               {"id", 814},
               {"fields", {{"_level", Ref(821)}, {"_modifier", 2}}}}}},
            {"children",
             {Labelled("Level Label", 802, "Text"), Labelled("Reward Label", 804, "Text"),
              Labelled("Get", 806, "Button"), Labelled("Close", 808, "Button"),
              Labelled("Money Image", 810, "Image"), Labelled("Skin", 812, "Image")}}};
        nlohmann::json rewarder = {{"name", "Rewarder"},
                                   {"id", 820},
                                   {"components",
                                    {{{"type", "Tessary.Rewarder.LevelRewarder"},
                                      {"id", 821},
                                      {"fields", {{"_panel", Ref(801)}}}}}}};
        nlohmann::json stars = {{"name", "Stars"},
                                {"id", 840},
                                {"components",
                                 {{{"type", "StarsSpawner"},
                                   {"id", 841},
                                   {"fields",
                                    {{"_maxAmount", 5},
                                     {"_starsParent", Ref(304)},
                                     {"_starsPos", Ref(305)},
                                     {"_starsTarget", Ref(837)}}}}}}};
        nlohmann::json bar = {{"name", "Bar"},
                              {"id", 830},
                              {"components",
                               {{{"type", "Tessary.Grade.UI.Progressbar"},
                                 {"id", 831},
                                 {"fields",
                                  {{"_levelText", Ref(833)},
                                   {"_expText", Ref(835)},
                                   {"_filledImage", Ref(837)},
                                   {"_additionalFilledImage", Ref(839)},
                                   {"_starsSpawner", Ref(841)}}}}}},
                              {"children",
                               {Labelled("Bar Level", 832, "Text"), Labelled("Bar Points", 834, "Text"),
                                Labelled("Fill", 836, "Image"), Labelled("Additional Fill", 838, "Image")}}};
        nlohmann::json floor = {
            {"name", "Floor"},
            {"id", 850},
            {"components",
             {{{"type", "Renderer"}, {"id", 851}, {"fields", {{"_sharedMaterial", "Floor"}}}}}}};
        // The elements are JSON objects, not name and value pairs, so the braces make an array
        // that LoadHall can walk.
        return {stars, window, rewarder, bar, floor};
    }
};

TEST_F(LevelRewardTest, ALevelUpOpensTheWindowAfterTwoSecondsAndItsButtonOneSecondLater) {
    LoadHall();
    StepSeconds(OPEN_DELAY + 1);
    EXPECT_FALSE(WindowOpen()) << "a fresh save counts level 1 as paid";
    Gain(9);
    // 9 points stay below 10; this gain makes 12 and reaches level 2, so the delay counts from
    // here. The window is checked at 1.9 and 2.1 seconds, the button at 2.9 and 3.1.
    Gain(3);
    StepSeconds(OPEN_DELAY - 0.1f);
    EXPECT_FALSE(WindowOpen());
    StepSeconds(0.2f);
    ASSERT_TRUE(WindowOpen());
    EXPECT_FALSE(GetButtonShown());
    EXPECT_EQ(Text("Level Label"), "2");
    EXPECT_EQ(Text("Reward Label"), "150");
    EXPECT_EQ(Get<engine::Image>("Skin").Sprite(), "icon 2");
    EXPECT_EQ(FloorTexture(), "floor 2");
    StepSeconds(GET_DELAY - 0.2f);
    EXPECT_FALSE(GetButtonShown());
    StepSeconds(0.2f);
    EXPECT_TRUE(GetButtonShown());
}

// However often the window opened, a level pays once: twice the reward through the advert, and
// nothing more for a second click.
TEST_F(LevelRewardTest, ALevelRewardIsPaidOnceWhateverTheModifierAndTheOpenings) {
    LoadHall();
    Gain(10);
    StepSeconds(OPEN_DELAY + GET_DELAY + 0.5f);
    Experience().ChangedLevelVisualEvent.Raise(1);
    StepSeconds(OPEN_DELAY + GET_DELAY + 0.5f);
    // The 2 here multiplies the reward, 2 * 150 = 300, whereas in IsPaid(2) it is the level.
    Rewarder().GatherReward(2);
    Settle();
    EXPECT_EQ(Money(), 2 * REWARD);
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(Rewarder().IsPaid(2));
    // Three more attempts, by direct call, by the button's event and by the click handler, must
    // leave the 300 unchanged.
    Rewarder().GatherReward(2);
    Get<engine::Button>("Get").ClickedEvent.Raise();
    Rewarder().OnClickReward();
    Settle();
    EXPECT_EQ(Money(), 2 * REWARD);
    Restart();
    Step();
    // Longer than the opening delay, so a reward still owed would have shown its window by now.
    StepSeconds(OPEN_DELAY + 1);
    EXPECT_FALSE(WindowOpen()) << "the paid level is remembered";
}

// The window offers its ad bonus as it opens; the ad's reward pays the level's reward doubled and
// closes the window, which withdraws nothing more.
TEST_F(LevelRewardTest, TheWindowsAdBonusPaysTheRewardTimesItsModifier) {
    LoadHall();
    Gain(10);
    StepSeconds(OPEN_DELAY + GET_DELAY + 0.5f);
    ASSERT_TRUE(WindowOpen());
    auto& bonus = Get<BaseBonus>("Level Window");
    EXPECT_TRUE(bonus.InProgress());
    bonus.Activate();
    Settle();
    EXPECT_EQ(Money(), 2 * REWARD);
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(Rewarder().IsPaid(2));
    EXPECT_FALSE(bonus.InProgress());
}

TEST_F(LevelRewardTest, TwoOpeningsAndOneClickPayOnce) {
    LoadHall();
    Gain(10);
    StepSeconds(OPEN_DELAY + GET_DELAY + 0.5f);
    Experience().ChangedLevelVisualEvent.Raise(1);
    StepSeconds(OPEN_DELAY + GET_DELAY + 0.5f);
    // If each opening added its own payment to the click, this would give 300 instead of 150.
    Get<engine::Button>("Get").ClickedEvent.Raise();
    Settle();
    EXPECT_EQ(Money(), REWARD);
    EXPECT_FALSE(WindowOpen());
}

// The bar shows the points within the level as the stars land, and "MAX" at the top level.
TEST_F(LevelRewardTest, TheBarFillsWithinTheLevelAndReadsMaxAtTheTop) {
    LoadHall({.thresholds = {0, 10, 30, 60}});
    // The analytics builder lives at a scene's root, as the boot scene keeps it.
    _engine->CreateObject("Analizer").AddComponent<Analizer>();
    // 40 lies in level 3, which runs from 30 to 60: the text shows totals, while the fill is (40 -
    // 30) / (60 - 30) = 1/3.
    Gain(40);
    Settle();
    EXPECT_EQ(Text("Bar Level"), "3");
    EXPECT_EQ(Text("Bar Points"), "40/60");
    EXPECT_NEAR(Get<engine::Image>("Fill").FillAmount(), 1.0f / 3, 1e-5f);
    EXPECT_NEAR(Get<engine::Image>("Additional Fill").FillAmount(), 1.0f / 3, 1e-5f);
    // Reaches 60, the last threshold; the 5 points after it have no next level to fill toward, so
    // the bar stays full.
    Gain(20);
    Settle();
    Gain(5);
    Settle();
    EXPECT_EQ(Text("Bar Level"), "4");
    EXPECT_EQ(Text("Bar Points"), Tessary::Grade::UI::Progressbar::MAX_TEXT);
    EXPECT_EQ(Get<engine::Image>("Fill").FillAmount(), 1);
    int wins = 0;
    for (const engine::LogEntry& entry : _engine.Log()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        const bool finish = entry.message.rfind("level_finish : ", 0) == 0;
        wins += finish && entry.message.find(R"("result":"win")") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(wins, 1) << "the win is reported once, however many stars land";
}

// Past the last hall every level wears the last one; the next scene finds the first again.
TEST_F(LevelRewardTest, LevelsPastTheLastHallWearItAndTheSkinIsRestoredAtTheEnd) {
    LoadHall({.halls = 12});
    _container->Resolve<Tessary::Rewarder::HallChanger>().ChangeMaterials(15);
    EXPECT_EQ(FloorTexture(), "floor 12");
    EXPECT_EQ(_engine->Module<engine::SharedMaterials>().Get("Wall").MainTexture(), "wall 12");
    SwitchScene();
    // Read from the shared materials themselves, as FloorTexture() goes through an object of the
    // scene just left.
    EXPECT_EQ(_engine->Module<engine::SharedMaterials>().Get("Floor").MainTexture(), "floor 1");
}

TEST_F(LevelRewardTest, ARewarderWithoutHallsFailsTheLoad) {
    // Any exception derived from std::exception passes, so this pins that the load fails, not
    // which check stops it.
    EXPECT_THAT([&] { LoadHall({.halls = 0}); }, testing::Throws<std::exception>());
}

} // namespace
