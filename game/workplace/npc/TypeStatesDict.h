#pragma once

#include "game/workplace/npc/BaseNPCState.h"

#include <typeindex>
#include <unordered_map>

namespace StateMachine::NPC {

// A character's states, each under its own dynamic class, so that role logic asks for a state by
// its class. Only looked up, never walked through.
class TypeStatesDict {
  public:
    static std::type_index KeyOf(const BaseNPCState& state) { return std::type_index(typeid(state)); }

    // Fails when a state of that class is there already.
    void Add(BaseNPCState& state);
    // Replaces a state of that class.
    void Put(BaseNPCState& state) { _states[KeyOf(state)] = &state; }
    bool Contains(std::type_index key) const { return _states.contains(key); }
    // Fails naming the class when the character has no state of it.
    BaseNPCState& Find(std::type_index key) const;

    template <class S> S& Get() const { return static_cast<S&>(Find(std::type_index(typeid(S)))); }

  private:
    std::unordered_map<std::type_index, BaseNPCState*> _states;
};

} // namespace StateMachine::NPC
