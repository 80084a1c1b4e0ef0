/*
 * Checks how customers stand in a line, for the plain line, the one with a trading pose in front
 * and the one whose customers keep their places. Customers join through Add, which sends them to a
 * pose, and leave either as the head through GetConsumer or from further back when their quest
 * completes. The poses they were last sent to are compared by name, so no walking has to be
 * simulated. The last test repeats joins and leaves to show that the handlers on a customer's
 * mover do not pile up.
 */
#include "game/customers/ConsumersQueue.h"
#include "engine/core/Engine.h"
#include "game/goods/CustomerFakes.h"
#include "game/goods/movement/NPCMover.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum class Kind { Base, Trading, NotMovable };

// A line of one kind with three waiting poses (and a trading pose) and five customers.
class ConsumersQueueTest : public ::testing::Test {
  protected:
    // Builds a fresh line and fresh customers and appends them to the member lists. A test that
    // calls it more than once has to clear _poses and _customers first, or the new line would also
    // get the old poses.
    void Make(Kind kind) {
        engine::GameObject& lineObject = _engine->CreateObject("Line");
        for (int i = 0; i < 3; ++i) {
            _poses.push_back(&_engine->CreateObject("Pose " + std::to_string(i)).GetTransform());
        }
        _trading = &_engine->CreateObject("Trading Pose").GetTransform();
        if (kind == Kind::Trading) {
            // The typed pointer is needed for SetTradingPoses, which is called before the line is
            // kept as its base class.
            auto* trading = lineObject.AddComponent<ConsumersTradingQueue>();
            trading->SetTradingPoses({_trading});
            _line = trading;
        } else if (kind == Kind::NotMovable) {
            _line = lineObject.AddComponent<NotMovableConsumersQueue>();
        } else {
            _line = lineObject.AddComponent<ConsumersQueue>();
        }
        _line->SetQueuePoses(_poses);
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& customer = _engine->CreateObject("Customer " + std::to_string(i));
            customer.AddComponent<NPCMover>();
            _customers.push_back(customer.AddComponent<LineConsumer>());
        }
        _engine.Step();
    }
    // The pose each customer in the line was sent to last, by pose name.
    std::vector<std::string> Targets() const {
        // Names come in line order, head first; "-" stands for a customer that was not sent
        // anywhere.
        std::vector<std::string> names;
        for (Consumer* c : _line->Consumers()) {
            engine::Transform* target = c->Mover().Target();
            names.push_back(target ? target->GetGameObject().Name() : "-");
        }
        return names;
    }
    LineConsumer& C(int i) { return *_customers[static_cast<std::size_t>(i)]; }

    TestEngine _engine;
    ConsumersQueue* _line = nullptr;
    std::vector<engine::Transform*> _poses;
    engine::Transform* _trading = nullptr;
    std::vector<LineConsumer*> _customers;
};

// `before` holds the targets after three joins, `after` those of the two customers that remain,
// both from the head backwards.
struct LeaveCase {
    Kind kind;
    int leaver;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// When the middle customer leaves a plain line, the one at Pose 2 steps up to Pose 1 and the head
// keeps Pose 0. In the trading line the head stands at the trading pose, so the followers are one
// pose further forward. In the line that does not move, the leaver's pose just stays empty.
TEST_F(ConsumersQueueTest, ALeavingCustomerMakesTheOthersStepForwardExceptInANotMovableLine) {
    const LeaveCase cases[] = {
        {Kind::Base, 0, {"Pose 0", "Pose 1", "Pose 2"}, {"Pose 0", "Pose 1"}},
        {Kind::Base, 1, {"Pose 0", "Pose 1", "Pose 2"}, {"Pose 0", "Pose 1"}},
        {Kind::Trading, 0, {"Trading Pose", "Pose 0", "Pose 1"}, {"Trading Pose", "Pose 0"}},
        {Kind::NotMovable, 0, {"Pose 0", "Pose 1", "Pose 2"}, {"Pose 1", "Pose 2"}},
        {Kind::NotMovable, 1, {"Pose 0", "Pose 1", "Pose 2"}, {"Pose 0", "Pose 2"}},
    };
    for (const LeaveCase& c : cases) {
        _poses.clear();
        _customers.clear();
        Make(c.kind);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(_line->Add(C(i)));
        }
        EXPECT_EQ(Targets(), c.before);
        // GetConsumer both returns the head and takes it out, so a head needs no event. A customer
        // further back leaves through CompleteQuest, which the test hooks up itself and which has
        // to unhook itself again.
        if (c.leaver == 0) {
            EXPECT_EQ(_line->GetConsumer(), &C(0)) << "the head leaves first";
        } else {
            C(c.leaver).CompletedQuestEvent.Subscribe<ConsumersQueue>(_line, &ConsumersQueue::CompleteQuest);
            C(c.leaver).CompletedQuestEvent.Raise(C(c.leaver));
            EXPECT_FALSE(C(c.leaver).CompletedQuestEvent.HasHandlers()) << "the line lets go of it";
        }
        EXPECT_EQ(Targets(), c.after) << "leaver " << c.leaver;
    }
}

// A line has room for as many customers as it has poses, three here. A refused join must have no
// side effect: the fourth customer gets no target.
TEST_F(ConsumersQueueTest, AJoinTwiceOrIntoAFullLineIsRefusedAndAnEmptyLineHasNoHead) {
    Make(Kind::Base);
    EXPECT_EQ(_line->GetConsumer(), nullptr);
    EXPECT_TRUE(_line->Add(C(0)));
    EXPECT_FALSE(_line->Add(C(0))) << "already in the line";
    EXPECT_TRUE(_line->Add(C(1)));
    EXPECT_TRUE(_line->HasPlace()) << "one pose still free";
    EXPECT_TRUE(_line->Add(C(2)));
    EXPECT_FALSE(_line->HasPlace());
    EXPECT_FALSE(_line->Add(C(3))) << "no pose left for it";
    EXPECT_EQ(_line->Consumers().size(), 3u);
    EXPECT_EQ(C(3).Mover().Target(), nullptr) << "the refused customer was sent nowhere";
    EXPECT_FALSE(_line->Remove(C(4)));
}

// Each round joins two customers and takes both out again, so the line is empty when the next
// round starts and no join is refused as a repeat.
TEST_F(ConsumersQueueTest, APooledCustomerKeepsOneStopOnArrivalOverManyJoins) {
    Make(Kind::Base);
    int stops = 0;
    for (int i = 0; i < 100; ++i) {
        _line->Add(C(0));
        _line->Add(C(1));
        _line->GetConsumer();
        _line->GetConsumer();
    }
    // This counter proves that one raise calls its handler once. That the stop itself is hooked a
    // single time is shown further down, where one Unsubscribe leaves none behind.
    C(1).Mover().GoalAchievingEvent.Subscribe([&] { ++stops; });
    C(1).Mover().InvokeGoalAchievingEvent();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(C(1).Mover().GoalAchievingEvent.Contains<BaseMover>(&C(1).Mover(), &BaseMover::StopMove));
    C(1).Mover().GoalAchievingEvent.Unsubscribe<BaseMover>(&C(1).Mover(), &BaseMover::StopMove);
    EXPECT_FALSE(C(1).Mover().GoalAchievingEvent.Contains<BaseMover>(&C(1).Mover(), &BaseMover::StopMove))
        << "the stop was there once";
}

} // namespace
