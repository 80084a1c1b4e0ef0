#pragma once

#include "game/workplace/npc/BaseNPCState.h"

namespace StateMachine::NPC {

// Only tells its entry and exit.
class WaitNPCState final : public BaseNPCState {
  public:
    void EnterState() override { RaiseEntered(); }
    void ExitState() override { RaiseExited(); }
};

} // namespace StateMachine::NPC
