/*
 * Adds load limits and reports to a hired worker's carrier. Taking and giving run the inherited
 * work first and then judge the pile as it stands afterwards, raising events for a full load or
 * for emptied hands. IsAvailable filters storages by good, room and the list the worker was given.
 */
#include "game/goods/gatherers/AssistantGatherer.h"

#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/storages/BaseStorage.h"

#include <algorithm>

void AssistantGatherer::Awake() {
    // A full load starts as the whole pile; a count set before Awake is overwritten here.
    _neededCount = Stack().MaxSize();
    HumanGatherer::Awake();
}

void AssistantGatherer::Gather(BaseConsumableObject& consumable) {
    if (consumable.GetConsumableType() == _consumableType && !Stack().IsFull()) {
        HumanGatherer::Gather(consumable);
        if (Stack().IsFull()) {
            GatherLastItemEvent();
        }
    } else if (Stack().IsEmpty()) {
        TurnOffHandUpAnimation();
    }
}

bool AssistantGatherer::Gather(BaseCarriedObject& carried) {
    bool accepted = HumanGatherer::Gather(carried);
    // With a needed count of 3 on a pile of 5, the third item ends the loading. A ready fabric
    // ends it at any count, and the test runs even when the item was refused.
    if (Stack().Count() >= _neededCount || Stack().IsFull() || (_fabric && _fabric->IsReady())) {
        GatherLastItemEvent();
    }
    return accepted;
}

BaseCarriedObject* AssistantGatherer::Put(ConsumableType type) {
    return ReportPut(HumanGatherer::Put(type));
}

BaseCarriedObject* AssistantGatherer::PutEndObject() {
    return ReportPut(HumanGatherer::PutEndObject());
}

BaseCarriedObject* AssistantGatherer::ReportPut(BaseCarriedObject* given) {
    // A put that yields nothing is reported as not the last, even when the pile is empty.
    if (given && Stack().IsEmpty()) {
        PutLastItemEvent();
    } else {
        PutNotLastItemEvent();
    }
    return given;
}

bool AssistantGatherer::IsAvailable(const BaseStorage& storage, bool isLoadingToStorage) {
    bool hasRoom = Stack().Count() < Stack().MaxSize() && Stack().Count() < _neededCount;
    return (isLoadingToStorage || hasRoom) && storage.GetConsumableType() == _consumableType &&
           (isLoadingToStorage || !Stack().IsFull()) && IsListed(storage);
}

bool AssistantGatherer::IsListed(const BaseStorage& storage) const {
    return std::find(_availableStorages.begin(), _availableStorages.end(), &storage) !=
           _availableStorages.end();
}

// Neither the good nor the needed count matters here, only a free place on the pile and the list.
bool WaiterGatherer::IsAvailable(const BaseStorage& storage, bool isLoadingToStorage) {
    return (isLoadingToStorage || Stack().Count() < Stack().MaxSize()) && IsListed(storage);
}
