/*
 * Checks the behaviour common to storages, mostly on PaymentStorage: the turn of the stacks,
 * refusals when full, clearing, folding of large piles, values at the edges and the put loop. Most
 * tests call push and pop directly and need no carriers. The loop test loads a fresh scene for
 * each case and steers the loop through the storage's events, with a scripted answer to every
 * check.
 */
#include "StorageFixture.h"
#include "TestStorage.h"
#include "engine/core/Engine.h"
#include "game/goods/registries/AvailableConsumables.h"
#include "game/goods/registries/AvailableOrderLoaders.h"
#include "game/goods/registries/AvailableShelfs.h"
#include "game/goods/storages/PaymentStorage.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class StorageTest : public StorageFixture {
  protected:
    // Lists the counts in stack order, so the expected vectors also show which stack got each
    // push.
    std::vector<int> StackCounts(const BaseStorage& storage) const {
        std::vector<int> counts;
        for (const CarriedObjectsStack* stack : storage.Stacks()) {
            counts.push_back(stack->Count());
        }
        return counts;
    }
};

TEST_F(StorageTest, PushesGoToTheStacksInTurnAndPopsUndoThemInReverse) {
    LoadWith({StorageObject("PaymentStorage", "Heap", 200, {3, 3, 3})});
    auto& pile = Get<PaymentStorage>("Heap");
    std::vector<BaseCarriedObject*> pushed;
    for (int i = 0; i < 6; ++i) {
        pushed.push_back(&Wheat());
        ASSERT_TRUE(pile.PushObject(*pushed.back()));
    }
    EXPECT_EQ(StackCounts(pile), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(pile.Count(), 6);
    // Six pushes over three stacks make two full rounds, so the turn is back at the first stack.
    EXPECT_EQ(pile.CurrentStackIndex(), 0);
    Step(30);
    // Runs backwards because the first pop must return the sixth push, the object at index 5.
    for (int i = 5; i >= 0; --i) {
        EXPECT_EQ(pile.GetObject(), pushed[static_cast<std::size_t>(i)]) << "pop " << 6 - i;
        pushed[static_cast<std::size_t>(i)]->ReturnToPool();
    }
    EXPECT_EQ(pile.Count(), 0);
    int popped = 0;
    pile.PopedEvent.Subscribe([&] { ++popped; });
    // The pile is empty here: the take returns null, still raises the event, and must not bring
    // the count below 0.
    EXPECT_EQ(pile.GetObject(), nullptr);
    EXPECT_EQ(popped, 1) << "an empty take is reported too";
    EXPECT_EQ(pile.Count(), 0);
}

TEST_F(StorageTest, AFullStorageRefusesAPushAndLeavesTheObjectWithItsGiver) {
    LoadWith({StorageObject("PaymentStorage", "Heap", 200, {2, 2, 2}), CarrierObject("Giver", 300, 0)});
    auto& pile = Get<PaymentStorage>("Heap");
    Fill(pile, 6);
    EXPECT_TRUE(pile.IsFull());
    Carry("Giver", 1);
    // The item is still in the giver's pile when it is offered. A push that detached it before
    // finding the storage full would leave it with nobody.
    BaseCarriedObject& last = *Get<BaseGatherer>("Giver").Stack().ConsumableObjects().back();
    EXPECT_FALSE(pile.PushObject(last, 1, 0.1f));
    EXPECT_EQ(pile.Count(), 6);
    EXPECT_EQ(Carried("Giver"), 1) << "the giver still holds it";
    // A capacity above what the stacks hold is still full once every stack is.
    pile.UpgradeCapacity(10);
    EXPECT_TRUE(pile.IsFull());
    EXPECT_FALSE(pile.PushObject(*Get<BaseGatherer>("Giver").Stack().ConsumableObjects().back(), 1, 0.1f));
    EXPECT_EQ(pile.Count(), 6);
}

TEST_F(StorageTest, AfterClearANewPushAndPopUseTheFirstStack) {
    LoadWith({StorageObject("PaymentStorage", "Heap", 200, {3, 3, 3})});
    auto& pile = Get<PaymentStorage>("Heap");
    Fill(pile, 2);
    // Two pushes leave the turn at the third stack. Unless Clear resets it, the next push would
    // give {0, 0, 1}.
    pile.Clear();
    EXPECT_EQ(pile.Count(), 0);
    BaseCarriedObject& next = Wheat();
    ASSERT_TRUE(pile.PushObject(next));
    EXPECT_EQ(StackCounts(pile), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(pile.GetObject(), &next);
    next.ReturnToPool();
    Fill(pile, 2);
    // GetAll hands over the objects and empties the pile, so the test returns them to the pool
    // itself. The turn must go back to the first stack here as well.
    for (BaseCarriedObject* carried : pile.GetAll()) {
        carried->ReturnToPool();
    }
    EXPECT_EQ(pile.CurrentStackIndex(), 0);
    Fill(pile, 1);
    EXPECT_EQ(StackCounts(pile), (std::vector<int>{1, 0, 0}));
}

TEST_F(StorageTest, FromFiftyUnitsOnArrivalsFoldIntoTheTopObjects) {
    // The pile has no `_stacks`, only a parent whose children mark the places. The inactive child
    // gets no stack, which leaves three. The usage position is given so that the test can show it
    // is not offered.
    nlohmann::json pile = nlohmann::json::parse(R"({
        "name": "Big Pile", "id": 200,
        "children": [{ "name": "Points", "id": 201, "children": [
            { "name": "P0", "id": 202 }, { "name": "P1", "id": 203 },
            { "name": "Off", "id": 205, "active": false }, { "name": "P2", "id": 204 }] }],
        "components": [{ "type": "PaymentStorage", "fields": {
            "_consumableType": 2, "_objectsPositions": { "ref": 201 }, "_usagePositions": [{ "ref": 202 }] } }]
    })");
    LoadWith({pile});
    auto& storage = Get<PaymentStorage>("Big Pile");
    ASSERT_EQ(storage.Stacks().size(), 3u) << "one stack per active child";
    EXPECT_EQ(storage.MaxCount(), 3 * BaseStorage::GENERATED_STACK_SIZE);
    EXPECT_TRUE(storage.UsagePositions().empty()) << "a storage with made stacks offers no standing points";
    // The first 50 objects are laid out in turn as 17, 17 and 16. The 51st adds its unit to an
    // object already there, so the storage counts 51 units in 50 objects.
    for (int i = 0; i < 51; ++i) {
        ASSERT_TRUE(storage.PushObject(Wheat()));
    }
    EXPECT_EQ(storage.Count(), 51);
    EXPECT_EQ(storage.GetCount(), 50);
    EXPECT_EQ(StackCounts(storage), (std::vector<int>{17, 17, 16}));
    // The 51st went to the stack after the 50th, the last one.
    EXPECT_EQ(storage.Stacks()[2]->ConsumableObjects().back()->CountPerUnit(), 2);
    Step(30);
    BaseCarriedObject* folded = storage.GetObject();
    ASSERT_NE(folded, nullptr);
    EXPECT_EQ(folded->CountPerUnit(), 2);
    // The popped object stands for 2 units, so one take lowers the count from 51 to 49.
    EXPECT_EQ(storage.Count(), 49);
    folded->ReturnToPool();
}

TEST_F(StorageTest, EdgeValuesGiveNoneOrFiniteResults) {
    nlohmann::json label = {
        {"name", "Label"}, {"id", 230}, {"components", {{{"type", "Text"}, {"id", 231}}}}};
    nlohmann::json a = {{"name", "A"}, {"id", 232}};
    nlohmann::json b = {{"name", "B"}, {"id", 233}};
    LoadWith({StorageObject("PaymentStorage", "Empty", 200, {}),
              StorageObject(
                  "PaymentStorage", "Heap", 210, {5, 5},
                  {{"_counterText", {{"ref", 231}}}, {"_usagePositions", {{{"ref", 232}}, {{"ref", 233}}}}}),
              label, a, b});
    // Without stacks the capacity is 0, and every getter has to cope with having nothing to
    // return.
    auto& empty = Get<PaymentStorage>("Empty");
    EXPECT_EQ(empty.MaxCount(), 0);
    EXPECT_EQ(empty.JumpPower(), 1) << "no room: no growth, and no division by zero";
    EXPECT_EQ(empty.GetPosition(), nullptr);
    EXPECT_EQ(empty.GetCurrentStackForPush(), nullptr);
    EXPECT_EQ(empty.GetCurrentStackForPop(), nullptr);
    EXPECT_EQ(empty.GetObject(), nullptr);
    EXPECT_FALSE(empty.HasAvailableQueuePosition());

    auto& pile = Get<PaymentStorage>("Heap");
    std::vector<std::string> handedOut;
    // Four requests for two positions show that the turn starts over after the last one.
    for (int i = 0; i < 4; ++i) {
        handedOut.push_back(pile.GetPosition()->GetGameObject().Name());
    }
    EXPECT_EQ(handedOut, (std::vector<std::string>{"A", "B", "A", "B"}));
    Fill(pile, 5);
    const float powerAtFive = pile.JumpPower();
    // The capacity is 5 + 5 = 10, so each unit adds 0.4 and five units give 1 + 2 = 3.
    EXPECT_FLOAT_EQ(powerAtFive, 1 + 4.0f / 10 * 5);
    // If the step were worked out again from 12, the power would drop to about 2.67.
    pile.UpgradeCapacity(12);
    EXPECT_EQ(Get<engine::Text>("Label").GetText(), "5/12");
    EXPECT_FLOAT_EQ(pile.JumpPower(), powerAtFive) << "the step per unit is the one of the creation";
    BaseCarriedObject& heavy = Wheat();
    // The object is worth 3 units but raises the count by one, from 5 to 6 and not to 8.
    heavy.SetCountPerUnit(3);
    ASSERT_TRUE(pile.PushObjectInTime(heavy));
    EXPECT_EQ(pile.Count(), 6) << "a restore counts objects";
}

// The put loop on a storage without hand-over of its own, driven by a scripted check.
struct LoopCase {
    const char* name;
    // One answer for each check, in order. An empty list means that no handler is subscribed at
    // all.
    std::vector<bool> answers;
    // Frame (after the start) at which to stop the loop from outside, or -1.
    int stopAt;
    // Chooses how the loop is interrupted at `stopAt`: by switching the object off and on again,
    // or by StopPut.
    bool deactivateInstead;
    int successes;
    int fails;
};

TEST_F(StorageTest, ThePutLoopStepsEveryTenthOfASecondWhileTheCheckHolds) {
    // In the first case two checks pass and the third ends the loop with a fail. Stopping at frame
    // 8 falls between the second and the third step, so there are 2 successes, and no fail because
    // no check refused. With no handler the first check already fails.
    const LoopCase cases[] = {
        {"true, true, false", {true, true, false}, -1, false, 2, 1},
        {"stopped mid-loop", {true, true, true, true, true, true}, 8, false, 2, 0},
        {"switched off mid-loop", {true, true, true, true, true, true}, 8, true, 2, 0},
        {"no handler", {}, -1, false, 0, 1},
    };
    for (const LoopCase& c : cases) {
        LoadWith({StorageObject("PaymentStorage", "Heap", 200, {5})});
        auto& pile = Get<PaymentStorage>("Heap");
        std::size_t asked = 0;
        if (!c.answers.empty()) {
            // This handler refuses every time and the scripted one comes after it. The expected
            // successes hold only if the last handler's answer decides.
            pile.CheckingEvent.Subscribe([] { return false; });
            // Once the script is used up the answer is false, and `asked` stays at the number of
            // answers.
            pile.CheckingEvent.Subscribe([&] { return asked < c.answers.size() && c.answers[asked++]; });
        }
        std::vector<float> successAt;
        int fails = 0;
        pile.SuccessEvent.Subscribe([&] { successAt.push_back(_engine->GetTime().GameTime()); });
        pile.FailEvent.Subscribe([&] { ++fails; });
        const float start = _engine->GetTime().GameTime();
        pile.StartPut();
        for (int frame = 1; frame <= 30; ++frame) {
            if (frame == c.stopAt) {
                if (c.deactivateInstead) {
                    // Both calls happen within one frame, so the loop must end at the switch-off
                    // itself and must not resume when the object is active again.
                    Object("Heap").SetActive(false);
                    Object("Heap").SetActive(true);
                } else {
                    pile.StopPut();
                }
            }
            Step();
        }
        EXPECT_EQ(static_cast<int>(successAt.size()), c.successes) << c.name;
        EXPECT_EQ(fails, c.fails) << c.name;
        EXPECT_TRUE(pile.IsReady()) << c.name;
        if (successAt.size() >= 2) {
            EXPECT_FLOAT_EQ(successAt[0], start) << "the first step runs inside the start";
            // The loop can step only on a frame, so the gap may differ from 0.1 by up to one
            // frame, plus a little for rounding.
            EXPECT_NEAR(successAt[1] - successAt[0], 0.1f, FRAME + 1e-4f) << c.name;
        }
        successAt.clear();
        pile.StartPut();
        // The interrupted cases used 2 of their 6 answers, so the new loop must succeed inside
        // this start. The other two cases have no answers left or no handler and are let through.
        EXPECT_TRUE(c.answers.empty() || !successAt.empty() || asked >= c.answers.size())
            << c.name << ": a fresh loop starts";
    }
}

} // namespace
