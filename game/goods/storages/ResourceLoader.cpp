/*
 * Moves goods from the gatherers standing in the trigger into this storage. The first to enter
 * starts the put process and the last to leave stops it; in between, each successful check lets
 * OnSuccess take at most one item from each available gatherer. Every pass and every take ends by
 * updating the empty indicator.
 */
#include "game/goods/storages/ResourceLoader.h"

#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/BaseGatherer.h"

#include <algorithm>

void ResourceLoader::OnTriggerEnter(engine::Collider& other) {
    auto* gatherer = other.GetComponent<BaseGatherer>();
    if (!gatherer) {
        return;
    }
    // Gone targets are dropped first; a stale one would make the list look occupied and the
    // process would not start.
    DropGoneTargets();
    if (Targets().empty()) {
        StartPutProcess();
    }
    AddTarget(*gatherer);
}

void ResourceLoader::OnTriggerExit(engine::Collider& other) {
    auto* gatherer = other.GetComponent<BaseGatherer>();
    if (gatherer && RemoveTarget(*gatherer) && Targets().empty()) {
        StopPutProcess();
    }
}

bool ResourceLoader::CheckingAvailability() {
    DropGoneTargets();
    if (IsFull()) {
        return false;
    }
    std::vector<BaseGatherer*> targets = Targets();
    return std::any_of(targets.begin(), targets.end(),
                       [this](BaseGatherer* g) { return g->IsAvailable(*this, true); });
}

void ResourceLoader::OnSuccess() {
    DropGoneTargets();
    std::vector<BaseGatherer*> giving;
    for (BaseGatherer* gatherer : Targets()) {
        if (gatherer->IsAvailable(*this, true)) {
            giving.push_back(gatherer);
        }
    }
    for (BaseGatherer* gatherer : giving) {
        // Checked again because an earlier gatherer in this pass may have filled the last place:
        // at 9 of 10, the first gives and the second is skipped.
        if (!gatherer->IsAvailable(*this, true) || Count() >= MaxCount()) {
            continue;
        }
        BaseCarriedObject* item = gatherer->Put(GetConsumableType());
        if (!item) {
            continue;
        }
        if (!PushObject(*item, JumpPower(), JumpTime())) {
            // Refused: the item goes back into the hands it came from.
            gatherer->Gather(*item);
            continue;
        }
        if (Fabric()) {
            Fabric()->StartProduce();
        }
        LoadingEvent.Raise(*item);
    }
    ShowEmptiness();
}

BaseCarriedObject* ResourceLoader::GetObject() {
    BaseCarriedObject* taken = BaseStorage::GetObject();
    ShowEmptiness();
    return taken;
}

// Only changes reach the indicator: a loader is asked ten times a second.
void ResourceLoader::ShowEmptiness() {
    // _indicating remembers the state last shown, so Play and Stop are called once per change.
    if (!_emptyIndicator || _indicating == IsEmpty()) {
        return;
    }
    _indicating = IsEmpty();
    if (_indicating) {
        _emptyIndicator->Play();
    } else {
        _emptyIndicator->Stop();
    }
}
