/*
 * Keeps a copy of the bonusable list and a non-owning pointer to the state machine inside the
 * wrapper.
 */
#include "game/workplace/bonus/WorkerBonus.h"

#include "game/workplace/composition/CharacterMachines.h"

namespace Tessary::Bonus {

void WorkerBonus::Constructor(const std::vector<IBonusable*>& bonusable,
                              StateMachine::NPC::WorkerMachine& worker) {
    _bonusable = bonusable;
    _worker = &worker.Get();
}

} // namespace Tessary::Bonus
