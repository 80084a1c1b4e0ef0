/*
 * Registers and finds states by their runtime class, turning a duplicate or a missing class into
 * an exception.
 */
#include "game/workplace/npc/TypeStatesDict.h"

#include <stdexcept>
#include <string>

namespace StateMachine::NPC {

void TypeStatesDict::Add(BaseNPCState& state) {
    // On a duplicate, emplace leaves the first state in place and reports false.
    if (!_states.emplace(KeyOf(state), &state).second) {
        throw std::invalid_argument(std::string("two states of class ") + typeid(state).name() +
                                    " for one character");
    }
}

BaseNPCState& TypeStatesDict::Find(std::type_index key) const {
    auto found = _states.find(key);
    if (found == _states.end()) {
        throw std::out_of_range(std::string("the character has no state of class ") + key.name());
    }
    return *found->second;
}

} // namespace StateMachine::NPC
