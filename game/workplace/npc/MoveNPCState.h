#pragma once

#include "game/workplace/npc/BaseNPCState.h"

class BaseMover;

namespace Tessary::NPC {
class MoveData;
}

namespace StateMachine::NPC {

// Walks the character to the move target. Leaving the state does not stop the walk.
class MoveNPCState final : public BaseNPCState {
  public:
    MoveNPCState(BaseMover& mover, Tessary::NPC::MoveData& moveData) : _mover(mover), _moveData(moveData) {}

    void EnterState() override;
    void ExitState() override { RaiseExited(); }

  private:
    BaseMover& _mover;
    Tessary::NPC::MoveData& _moveData;
};

} // namespace StateMachine::NPC
