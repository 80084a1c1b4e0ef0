/*
 * Makes the two choices of the secretary's cycle: the loader to serve, then the storage to fetch
 * from. The loader must come first, as the storage is searched by that loader's good. Each choice
 * is written to the shared data before the entered event, because the state machine reads it
 * inside that event.
 */
#include "game/workplace/secretary/SecretaryStates.h"

#include "engine/core/GameObject.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/workplace/secretary/SecretaryData.h"

namespace StateMachine::NPC {

void FindLoaderNPCState::EnterState() {
    _data.SetCurrentLoader(Choose());
    RaiseEntered();
}

ResourceLoader* FindLoaderNPCState::Choose() const {
    ResourceLoader* chosen = nullptr;
    for (ResourceLoader* loader : _loaders) {
        if (loader->GetGameObject().ActiveInHierarchy() && Takes(*loader) &&
            (!chosen || loader->GetCount() < chosen->GetCount())) {
            chosen = loader;
        }
    }
    return chosen;
}

bool FindLoaderNPCState::Takes(const ResourceLoader& loader) const {
    // With empty hands the carrier's type may be left over from an earlier fetch, so it is not
    // compared.
    return _gatherer.Stack().IsEmpty() || loader.GetConsumableType() == _gatherer.GetConsumableType();
}

void FindStorageNPCState::EnterState() {
    Storage* storage = Choose();
    _data.SetCurrentStorage(storage);
    if (storage) {
        _gatherer.SetConsumableType(storage->GetConsumableType());
    }
    RaiseEntered();
}

Storage* FindStorageNPCState::Choose() const {
    ResourceLoader* loader = _data.CurrentLoader();
    for (Storage* storage : _storages) {
        if (loader && storage->GetConsumableType() == loader->GetConsumableType()) {
            return storage;
        }
    }
    return nullptr;
}

} // namespace StateMachine::NPC
