/*
 * Builds the state machines of the worker, the secretary and the repairer from injected parts and
 * holds each one until it is taken. Each constructor passes its parts to the machine's own Make
 * and gives the result to the shared base, which owns it until Take moves it out. A plain pointer
 * set at construction keeps Get working afterwards, so whoever took the machine has to keep it
 * alive for as long as Get is used.
 */
#include "game/workplace/composition/CharacterMachines.h"

#include "game/goods/movement/BaseMover.h"
#include "game/workplace/repairer/RepairerStateMachine.h"
#include "game/workplace/secretary/SecretaryStateMachine.h"
#include "game/workplace/workers/WorkerStateMachine.h"

namespace StateMachine::NPC {

// _raw is read from _machine, since the parameter is already moved from by then; this relies on
// _machine being declared before _raw.
template <class Machine>
ComposedMachine<Machine>::ComposedMachine(std::unique_ptr<Machine> machine)
    : _machine(std::move(machine)), _raw(_machine.get()) {
}

// Defined here because deleting through the unique_ptr needs the complete machine type, which the
// header only declares.
template <class Machine> ComposedMachine<Machine>::~ComposedMachine() = default;

// The template's constructor and destructor are defined only here, so a further machine type needs
// its own line to link.
template class ComposedMachine<WorkerStateMachine>;
template class ComposedMachine<SecretaryStateMachine>;
template class ComposedMachine<RepairerStateMachine>;

WorkerMachine::WorkerMachine(Work::IWorkable& work, Tessary::Toilet::ToiletRoom& toiletRoom, BaseMover& mover,
                             engine::Animator& animator, Indicator::BaseIndicator& sleepIndicator,
                             Tessary::NPC::WorkerData& data)
    : ComposedMachine(WorkerStateMachine::Make({work, toiletRoom, mover, &animator, &sleepIndicator, data})),
      _toiletRoom(toiletRoom) {
}

SecretaryMachine::SecretaryMachine(BaseMover& mover, AssistantGatherer& gatherer,
                                   const std::vector<ResourceLoader*>& loaders,
                                   const std::vector<Storage*>& storages, Tessary::NPC::SecretaryData& data,
                                   Tessary::NPC::MoveData& moveData)
    : ComposedMachine(SecretaryStateMachine::Make({mover, gatherer, loaders, storages, data, moveData})) {
}

RepairerMachine::RepairerMachine(BaseMover& mover, engine::Animator& animator,
                                 const std::vector<Tessary::Room::BaseRoom*>& rooms,
                                 Tessary::NPC::RepairerData& data, Tessary::NPC::MoveData& moveData)
    : ComposedMachine(RepairerStateMachine::Make({mover, &animator, rooms, data, moveData})),
      _activator(data, &animator), _animator(animator) {
}

} // namespace StateMachine::NPC
