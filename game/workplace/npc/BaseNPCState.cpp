/*
 * Orders a state change so listeners hear of it after both steps.
 */
#include "game/workplace/npc/BaseNPCState.h"

namespace StateMachine::NPC {

void BaseNPCState::ChangeState(IState& next) {
    ExitState();
    next.EnterState();
    ChangedStateEvent.Raise(*this, next);
}

} // namespace StateMachine::NPC
