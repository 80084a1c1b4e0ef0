/*
 * Starts the walk before raising the entered event, reading the target on each entry.
 */
#include "game/workplace/npc/MoveNPCState.h"

#include "game/goods/movement/BaseMover.h"
#include "game/workplace/npc/MoveData.h"

namespace StateMachine::NPC {

void MoveNPCState::EnterState() {
    _mover.MoveToTarget(_moveData.MoveTarget());
    RaiseEntered();
}

} // namespace StateMachine::NPC
