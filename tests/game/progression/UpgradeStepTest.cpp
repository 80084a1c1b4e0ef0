/*
 * These tests cover a quest step that is finished by hiring through an upgrader. LoadUpgradeStep
 * adds the upgrader, the ground arrow and, if asked, a hiring place to the quest scene, and makes
 * the hiring the first of two steps. The tests then change the wallet or complete the purchase and
 * read the arrow's target and the state of the chain.
 */
#include "PlaceFixture.h"
#include "QuestFixture.h"
#include "engine/assets/LoadContext.h"
#include "game/GameSceneChecks.h"
#include "game/progression/places/HiringWorkerPlace.h"
#include "game/progression/pointers/GroundArrowTutorPointer.h"
#include "game/progression/upgrades/BaseUpgrader.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using ::testing::HasSubstr;

// An upgrader that only raises its event when activated.
class TestUpgrader final : public BaseUpgrader {
  public:
    // Passes on the fields described by the base, so that a scene can set "_hiringPlace" on this
    // type.
    template <class B> static void Describe(B& t) { t.template Base<BaseUpgrader>(); }
};

constexpr int HIRE_PRICE = 50;

// A chain whose first step hires through "Upgrader" (with the hiring place "Place" of price 50
// when asked), the ground arrow bound for it.
class UpgradeStepTest : public QuestFixture {
  protected:
    // While a base constructor runs, a virtual call doesn't reach this class, so the set-up is
    // called here by name. The type must be registered before a scene that uses it is loaded.
    UpgradeStepTest() { UpgradeStepTest::SetUpEngine(); }
    void SetUpEngine() override {
        _engine->Types().Register<TestUpgrader>("TestUpgrader");
        InstallGameSceneCheck(_engine.Get());
    }

    void LoadUpgradeStep(bool withHiringPlace) {
        nlohmann::json upgrader = {
            {"name", "Upgrader"}, {"id", 900}, {"components", {{{"type", "TestUpgrader"}, {"id", 901}}}}};
        _moreObjects = nlohmann::json::array({upgrader, Arrow(), {{"name", "Hire Sign"}, {"id", 940}}});
        if (withHiringPlace) {
            // Index 0 is the upgrader, so it has to stay first in the list above. Reference 963 is
            // to the place, which is added next.
            _moreObjects[0]["components"][0]["fields"] = {{"_hiringPlace", Ref(963)}};
            _moreObjects.push_back(PlaceObject({.price = HIRE_PRICE,
                                                .type = "HiringWorkerPlace",
                                                .fields = {{"_collider", Ref(961)}},
                                                .id = 960,
                                                .grown = 940},
                                               0));
        }
        _moreBindings = {{"_arrow", Ref(921)}};
        StepSetup step;
        step.type = "UpgradeTutorialPart";
        step.fields = {{"_upgradePlace", Ref(901)}};
        // The empty second step gives the chain somewhere to go when the first is finished.
        LoadQuest({step, {}});
    }
    GroundArrowTutorPointer& GroundArrow() { return Get<GroundArrowTutorPointer>("GroundArrow"); }
    // Pays the difference, so raising the money is a negative payment: going from 0 to 50 pays
    // -50.
    void SetMoney(int amount) { _wallet->Pay(BigIdleInt(Money() - amount)); }

  private:
    static nlohmann::json Arrow() {
        return {
            {"name", "GroundArrow"},
            {"id", 920},
            {"active", false},
            {"components",
             {{{"type", "GroundArrowTutorPointer"}, {"id", 921}, {"fields", {{"_renderer", Ref(923)}}}}}},
            {"children",
             {{{"name", "Line"}, {"id", 922}, {"components", {{{"type", "LineRenderer"}, {"id", 923}}}}}}}};
    }
};

// The load itself must throw, and the message must name both the field and what it lacks.
TEST_F(UpgradeStepTest, AnUpgradeStepWithoutAHiringPlaceFailsTheLoad) {
    try {
        LoadUpgradeStep(false);
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("_upgradePlace"));
        EXPECT_THAT(std::string(e.what()), HasSubstr("hiring place"));
    }
}

// The arrow leads to the step only while the wallet could pay the hire; the hire finishes it.
TEST_F(UpgradeStepTest, TheStepPointsWhileTheHireIsAffordableAndFinishesWithIt) {
    // The step has started after these 12 seconds, but without enough money the arrow has no
    // target. Exactly 50 is enough to set one and 49 clears it, both without a frame in between,
    // so the step reacts to the wallet's change itself.
    LoadUpgradeStep(true);
    Seconds(12);
    ASSERT_TRUE(PartAt(0).IsStarted());
    EXPECT_FALSE(PartAt(0).IsComplite());
    EXPECT_EQ(GroundArrow().Target(), nullptr);
    SetMoney(HIRE_PRICE);
    EXPECT_NE(GroundArrow().Target(), nullptr);
    SetMoney(HIRE_PRICE - 1);
    EXPECT_EQ(GroundArrow().Target(), nullptr);
    // The last coin lands.
    Get<HiringWorkerPlace>("Place").SetCost(0);
    Get<HiringWorkerPlace>("Place").Buy();
    // Completion and the move to the second step, index 1, happen within the Buy call, with no
    // frame run.
    EXPECT_TRUE(PartAt(0).IsComplite());
    EXPECT_EQ(CurrentIndex(), 1);
}

} // namespace
