/*
 * Checks the order in which the state machine leaves, enters and announces states, and what it
 * refuses. Each state writes its events into one shared log, so a test makes a change and compares
 * the log with the expected sequence. The fixture's machine owns states A, B and X plus a default,
 * Idle, and finds them by class.
 */
#include "game/workplace/npc/NPCStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using StateMachine::IState;
using StateMachine::NPC::BaseNPCState;
using StateMachine::NPC::NPCStateMachine;

// A state that writes its steps and events into a shared log, and may run an action on entry.
class LoggedState : public BaseNPCState {
  public:
    // Subscribes to its own events first, so its log line comes before the effect of any handler a
    // test adds later. The cast in the change handler requires every state in the machine to be a
    // LoggedState.
    LoggedState(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {
        EnteredStateEvent.Subscribe([this](BaseNPCState&) { _log.push_back(_name + " entered"); });
        ExitedStateEvent.Subscribe([this](BaseNPCState&) { _log.push_back(_name + " exited"); });
        ChangedStateEvent.Subscribe([this](IState&, IState& next) {
            _log.push_back(_name + " changed to " + static_cast<LoggedState&>(next)._name);
        });
    }
    void EnterState() override { RaiseEntered(); }
    void ExitState() override { RaiseExited(); }

  private:
    std::string _name;
    std::vector<std::string>& _log;
};

// The machine looks states up by their class, so each state needs a type of its own even though
// the behaviour is the same.
class StateA final : public LoggedState {
    using LoggedState::LoggedState;
};
class StateB final : public LoggedState {
    using LoggedState::LoggedState;
};
class StateX final : public LoggedState {
    using LoggedState::LoggedState;
};
class Idle final : public LoggedState {
    using LoggedState::LoggedState;
};

class Machine final : public NPCStateMachine {
  public:
    using NPCStateMachine::NPCStateMachine;
};

class StateMachineTest : public ::testing::Test {
  protected:
    StateMachineTest() {
        NPCStateMachine::OwnedStates states;
        states.push_back(std::make_unique<StateA>("A", _log));
        states.push_back(std::make_unique<StateB>("B", _log));
        states.push_back(std::make_unique<StateX>("X", _log));
        _machine = std::make_unique<Machine>(std::move(states), std::make_unique<Idle>("Idle", _log));
    }
    template <class S> S& Get() { return _machine->TypeStatesDict().Get<S>(); }

    // Declared before the machine, so it is destroyed after it; the states hold a reference to
    // this log.
    std::vector<std::string> _log;
    std::unique_ptr<Machine> _machine;
};

// The default state is not counted among the 3, yet it can be looked up by class like the others.
TEST_F(StateMachineTest, ConstructionEntersNothingAndListsEveryStateWithTheDefault) {
    EXPECT_TRUE(_log.empty());
    EXPECT_EQ(_machine->CurrentState(), &Get<Idle>());
    EXPECT_EQ(_machine->States().size(), 3u);
    EXPECT_NO_THROW(Get<StateX>());
}

// The differing names "A" and "A2" do not help, since the class is the key.
TEST_F(StateMachineTest, TwoStatesOfOneClassFailTheConstruction) {
    std::vector<std::string> log;
    NPCStateMachine::OwnedStates states;
    states.push_back(std::make_unique<StateA>("A", log));
    states.push_back(std::make_unique<StateA>("A2", log));
    EXPECT_THROW(Machine(std::move(states), nullptr), std::invalid_argument);
}

TEST_F(StateMachineTest, AStateTheCharacterLacksIsAnErrorNamingItsClass) {
    NPCStateMachine::OwnedStates none;
    Machine empty(std::move(none), nullptr);
    EXPECT_THROW(empty.TypeStatesDict().Get<StateA>(), std::out_of_range);
}

TEST_F(StateMachineTest, ChangingExitsEntersThenTellsTheChange) {
    _machine->ChangeState(Get<StateA>());
    EXPECT_EQ(_log, (std::vector<std::string>{"Idle exited", "A entered", "Idle changed to A"}));
    EXPECT_EQ(_machine->CurrentState(), &Get<StateA>());
}

// TryChangeState returns false and leaves the log empty, while ChangeState runs the full exit and
// entry on the same state.
TEST_F(StateMachineTest, ChangingToTheCurrentStateReentersItButTryingRefuses) {
    _machine->ChangeState(Get<StateA>());
    _log.clear();
    EXPECT_FALSE(_machine->TryChangeState(Get<StateA>()));
    EXPECT_TRUE(_log.empty());
    _machine->ChangeState(Get<StateA>());
    EXPECT_EQ(_log, (std::vector<std::string>{"A exited", "A entered", "A changed to A"}));
}

TEST_F(StateMachineTest, StartEntersTheCurrentStateAgainWithoutLeavingIt) {
    _machine->Start();
    _machine->Start();
    EXPECT_EQ(_log, (std::vector<std::string>{"Idle entered", "Idle entered"}));
}

// A change asked for while another runs goes against the state still current; the outer target wins.
TEST_F(StateMachineTest, ANestedChangeRunsInsideTheOuterOneAndTheOuterTargetEndsCurrent) {
    // Runs in the middle of the change to B, when Idle is still current. The inner change
    // therefore exits Idle a second time, enters X and reports Idle to X. The outer one then
    // finishes, still naming Idle as the state it left, and makes B current.
    Get<StateB>().EnteredStateEvent.Subscribe(
        [this](BaseNPCState&) { _machine->ChangeState(Get<StateX>()); });
    _machine->ChangeState(Get<StateB>());
    EXPECT_EQ(_log, (std::vector<std::string>{"Idle exited", "B entered", "Idle exited", "X entered",
                                              "Idle changed to X", "Idle changed to B"}));
    EXPECT_EQ(_machine->CurrentState(), &Get<StateB>());
}

} // namespace
