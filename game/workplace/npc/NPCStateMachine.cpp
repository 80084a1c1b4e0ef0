/*
 * Builds the lookup of states by class from the listed states and the default one.
 */
#include "game/workplace/npc/NPCStateMachine.h"

namespace StateMachine::NPC {

NPCStateMachine::NPCStateMachine(OwnedStates states, std::unique_ptr<BaseNPCState> defaultState)
    : BaseStateMachine(Views(states)), _owned(std::move(states)), _defaultState(std::move(defaultState)) {
    // The pointers taken by Views stay valid, since moving the list leaves the states where they
    // are.
    SetCurrentState(_defaultState.get());
    for (BaseNPCState* state : States()) {
        _typeStatesDict.Add(*state);
    }
    if (_defaultState) {
        // Put last, so the default wins over a listed state of its class.
        _typeStatesDict.Put(*_defaultState);
    }
}

std::vector<BaseNPCState*> NPCStateMachine::Views(const OwnedStates& states) {
    std::vector<BaseNPCState*> views;
    for (const auto& state : states) {
        views.push_back(state.get());
    }
    return views;
}

} // namespace StateMachine::NPC
