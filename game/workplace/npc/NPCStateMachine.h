#pragma once

#include "game/workplace/npc/BaseNPCState.h"
#include "game/workplace/npc/BaseStateMachine.h"
#include "game/workplace/npc/TypeStatesDict.h"

#include <memory>
#include <vector>

namespace StateMachine::NPC {

// A character's machine. It owns its states; the default state is current from the start but is not
// entered until the role changes or starts the machine. Two listed states of one class fail the
// construction.
class NPCStateMachine : public BaseStateMachine<BaseNPCState> {
  public:
    using OwnedStates = std::vector<std::unique_ptr<BaseNPCState>>;

    NPCStateMachine(OwnedStates states, std::unique_ptr<BaseNPCState> defaultState);

    // Role code fetches a state as `TypeStatesDict().Get<SleepNPCState>()`.
    const NPC::TypeStatesDict& TypeStatesDict() const { return _typeStatesDict; }

  private:
    static std::vector<BaseNPCState*> Views(const OwnedStates& states);

    OwnedStates _owned;
    std::unique_ptr<BaseNPCState> _defaultState;
    NPC::TypeStatesDict _typeStatesDict;
};

} // namespace StateMachine::NPC
