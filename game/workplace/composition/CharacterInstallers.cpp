/*
 * Binds what each character's state machine is built from. The base supplies the animator and
 * mover; each role calls it first, adds its own data and lists, and registers its machine type
 * last.
 */
#include "game/workplace/composition/CharacterInstallers.h"

#include "engine/media/Animator.h"
#include "game/foundation/Indicator/BaseIndicator.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/BaseMover.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/workplace/composition/CharacterMachines.h"
#include "game/workplace/npc/MoveData.h"
#include "game/workplace/repairer/RepairerData.h"
#include "game/workplace/secretary/SecretaryData.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/WorkerData.h"

namespace Tessary::Block {

void NPCInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(_animator, FieldPlace("_animator"));
    container.BindInstance(_mover, FieldPlace("_mover"));
}

void WorkerInstaller::InstallBindings(engine::Container& container) {
    NPCInstaller::InstallBindings(container);
    container.BindInstance(_sleepIndicator, FieldPlace("_sleepIndicator"));
    container.BindInstance(_workerData, FieldPlace("_workerData"));
    // Only a type is given, not an instance, so building the machine is left to the container.
    container.Bind<StateMachine::NPC::WorkerMachine>();
}

void SecretaryInstaller::InstallBindings(engine::Container& container) {
    NPCInstaller::InstallBindings(container);
    // The two lists differ in element type, so they remain distinct bindings although neither
    // carries a field place.
    container.BindInstance(_resourceStorages);
    container.BindInstance(_resourceLoaders);
    container.BindInstance(_assistantGatherer, FieldPlace("_assistantGatherer"));
    container.BindInstance(_secretaryData, FieldPlace("_secretaryData"));
    container.BindInstance(_moveData, FieldPlace("_moveData"));
    container.Bind<StateMachine::NPC::SecretaryMachine>();
}

void RepairerInstaller::InstallBindings(engine::Container& container) {
    NPCInstaller::InstallBindings(container);
    // This list has the same type as the one BlockInstaller binds, but it comes from the
    // repairer's own field and need not hold the same rooms.
    container.BindInstance(_rooms);
    container.BindInstance(_repairerData, FieldPlace("_repairerData"));
    // The secretary and the repairer both get move data; the seated worker's context binds none.
    container.BindInstance(_moveData, FieldPlace("_moveData"));
    container.Bind<StateMachine::NPC::RepairerMachine>();
}

} // namespace Tessary::Block
