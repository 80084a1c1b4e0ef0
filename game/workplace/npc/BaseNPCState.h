#pragma once

#include "engine/core/Event.h"
#include "game/workplace/npc/IState.h"

namespace StateMachine::NPC {

// A character's state. Each kind does its own work on entry and exit and raises the matching event
// itself, before or after that work as the kind needs.
class BaseNPCState : public IState {
  public:
    engine::Event<BaseNPCState&> EnteredStateEvent;
    engine::Event<IState&, IState&> ChangedStateEvent;
    engine::Event<BaseNPCState&> ExitedStateEvent;

    virtual ~BaseNPCState() = default;
    BaseNPCState(const BaseNPCState&) = delete;
    BaseNPCState& operator=(const BaseNPCState&) = delete;

    // Exits this state, enters the next, then tells the change.
    void ChangeState(IState& next) override;

  protected:
    BaseNPCState() = default;

    void RaiseEntered() { EnteredStateEvent.Raise(*this); }
    void RaiseExited() { ExitedStateEvent.Raise(*this); }
};

} // namespace StateMachine::NPC
