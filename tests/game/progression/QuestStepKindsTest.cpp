/*
 * Runs two other kinds of step inside a real quest chain: one that counts gathered goods and one
 * that waits for an activation zone. Each chain has a plain second step, so finishing the step
 * under test shows as the current index going from 0 to 1. The tests wait 12 s first, because a
 * step starts after the camera has shown it.
 */
#include "QuestFixture.h"
#include "engine/assets/LoadContext.h"
#include "game/GameSceneChecks.h"
#include "game/goods/objects/ConsumableType.h"
#include "game/goods/zones/TriggerActivationZone.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

class QuestStepKindsTest : public QuestFixture {
  protected:
    // A chain whose first step gathers `count` wheat into the player's pile (room for 3).
    void LoadGather(int count) {
        StepSetup gather;
        gather.type = "GatherTutorialPart";
        gather.fields = {{"_count", count},
                         {"_consumableType", static_cast<int>(ConsumableType::Wheat)},
                         {"_gatherer", Ref(105)}};
        LoadQuest({gather, {}});
    }
    void GatherWheat(int times) {
        for (int i = 0; i < times; ++i) {
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_TRUE(_wallet->Gather(Wheat()));
        }
    }
    void EmptyPile() {
        // Takes goods from the end of the pile until PutEndObject returns null, and gives each
        // back to its pool. This makes room again, since the pile holds 3.
        while (BaseCarriedObject* carried = _wallet->PutEndObject()) {
            carried->ReturnToPool();
        }
    }
};

TEST_F(QuestStepKindsTest, AGatherStepCountsOnlyGoodsOfItsTypeActuallyTakenWhileItRuns) {
    InstallGameSceneCheck(_engine.Get());
    LoadGather(5);
    GatherWheat(1);
    EmptyPile();
    Seconds(12);
    ASSERT_TRUE(PartAt(0).IsStarted()) << "the wheat before the start did not count";
    GatherWheat(3);
    // The pile is full with three wheat, so this event comes without anything being taken and must
    // not raise the count.
    _wallet->GatherEvent(ConsumableType::Wheat);
    EmptyPile();
    ASSERT_TRUE(_wallet->Gather(Milk()));
    EmptyPile();
    GatherWheat(1);
    // Counted so far are 3 and 1 wheat; the early one, the bare event and the milk are left out.
    // The next wheat is the fifth and finishes the step.
    EXPECT_FLOAT_EQ(PartAt(0).GetProgress(), 0) << "four of five, whatever a full pile touched";
    EXPECT_EQ(CurrentIndex(), 0);
    GatherWheat(1);
    EmptyPile();
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(StoredStep(0)._complitePart, BaseTutorialPart::FINISHED);
}

TEST_F(QuestStepKindsTest, AGatherStepForNothingFailsTheLoad) {
    InstallGameSceneCheck(_engine.Get());
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        try {
            LoadGather(count);
            FAIL() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            // The message has to name the field, so that a failure for some other reason does not
            // pass.
            EXPECT_THAT(std::string(e.what()), HasSubstr("_count"));
        }
    }
}

// Two zones, both off at the start: the step waits for the first one switched on and finishes only
// when that one activates.
TEST_F(QuestStepKindsTest, AZoneStepWatchesTheFirstZoneSwitchedOn) {
    for (int id : {470, 472}) {
        _moreObjects.push_back({{"name", "Zone " + std::to_string(id)},
                                {"id", id},
                                {"position", {id - 470, 0, 30}},
                                {"components",
                                 {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}}}},
                                  {{"type", "TriggerActivationZone"}, {"id", id + 1}}}}});
    }
    StepSetup zones;
    zones.type = "ActivationZoneTutorialPart";
    zones.fields = {{"_activationZones", {Ref(471), Ref(473)}}};
    LoadQuest({zones, {}});
    Seconds(12);
    ASSERT_TRUE(PartAt(0).IsStarted());
    auto& first = Get<TriggerActivationZone>("Zone 470");
    auto& second = Get<TriggerActivationZone>("Zone 472");
    // Switched on before the first zone although it is second in the list: the order of switching
    // on decides, not the order of the field.
    second.Enable();
    first.Enable();
    first.Activate();
    EXPECT_EQ(CurrentIndex(), 0) << "the first zone switched on is the one watched";
    second.Activate();
    EXPECT_EQ(CurrentIndex(), 1);
}

} // namespace
