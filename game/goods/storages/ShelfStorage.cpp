/*
 * Runs a shop shelf whose own pile is filled by stockers and emptied by customers. A carrier
 * entering the trigger is put on one of two child lists, and the put process then reaches
 * `OnSuccess`, which serves the customers first and the stockers after them. `_model._count`
 * follows the goods in units, not items, and is saved at each change. `Start` sets the capacity,
 * then loads that count and rebuilds the pile from it, so the capacity must be known before the
 * restore.
 */
#include "game/goods/storages/ShelfStorage.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"

#include <algorithm>

namespace {
constexpr float RESTORE_JUMP_POWER = 1;
constexpr float RESTORE_JUMP_TIME = 0.1f;

// The list a carrier joins at a shelf: customers take, the player and workers stock.
BaseStorage* ListOf(engine::Collider& other, BaseStorage* customers, BaseStorage* stockers) {
    // The customer check comes first, so a collider that carries both kinds of gatherer counts as
    // a customer. Anything else gets null, which the trigger methods ignore.
    if (other.GetComponent<ConsumerGatherer>()) {
        return customers;
    }
    if (other.GetComponent<AssistantGatherer>() || other.GetComponent<PlayerGatherer>()) {
        return stockers;
    }
    return nullptr;
}
} // namespace

// A list that is already set wins, so validating again keeps it. Otherwise the first child with
// the matching name decides, even if it has no children itself.
std::vector<engine::Transform*> BaseShelfStorage::StandingPoints() const {
    if (!UsagePositions().empty()) {
        return UsagePositions();
    }
    for (engine::Transform* child : GetTransform().Children()) {
        if (child->GetGameObject().Name() == "Positions") {
            return child->Children();
        }
    }
    return {};
}

void BaseShelfStorage::OnValidate() {
    BaseStorage::OnValidate();
    SetUsagePositions(StandingPoints());
    _storage = GetGameObject().GetComponentInChildren<Storage>(true);
    _loader = GetGameObject().GetComponentInChildren<ResourceLoader>(true);
    // The queue is looked up from the parent, so it may sit beside the shelf rather than under it.
    // A shelf without a parent keeps the queue it has.
    if (engine::Transform* parent = GetTransform().Parent()) {
        SetQueue(parent->GetGameObject().GetComponentInChildren<ConsumersQueue>(true));
    }
}

void BaseShelfStorage::Awake() {
    // The key joins the object's name, its good and the scene. Two shelves alike in all three
    // would share one saved count, and renaming the object or the scene leaves the old count
    // behind.
    _savePath = GetGameObject().Name() + "Carried" + ConsumableTypeName(CarriedGood()) +
                GetGameObject().GetScene().Name();
    BaseStorage::Awake();
    CheckingEvent.Subscribe([this] { return CheckingAvailability(); });
    SuccessEvent.Subscribe(this, &BaseShelfStorage::OnSuccess);
}

void BaseShelfStorage::Start() {
    BaseStorage::Start();
    if (_shelfs) {
        _shelfs->Add(*this);
    }
    // Set before the capacity is applied: from here on `UpgradeCapacity` no longer marks its value
    // as one given ahead of the first frame.
    _started = true;
    // An upgrade line may have applied its bought level before this first frame: it stays, and
    // reaches the child lists too, whose own creation came after it.
    ApplyCapacity(_capacityGiven ? MaxCount() : static_cast<int>(Stacks().size()));
    SaveSystem::Saver::Load(_savePath, _model);
    Restore();
}

// Makes goods until their units reach the saved count: 6 saved units with items of 2 units each
// give three items. The saved count itself is not touched here.
void BaseShelfStorage::Restore() {
    SetRestoring(true);
    int units = 0;
    while (units < _model._count) {
        BaseCarriedObject* made = MakeGood();
        // Without this exit a shelf that can make no goods would loop forever, since `units` would
        // not grow.
        if (!made) {
            break;
        }
        // Read before the push, while the item is still in this method's hands.
        int madeUnits = made->CountPerUnit();
        // Beyond the capacity nothing more is placed; the saved count keeps what was stocked.
        if (!PushObject(*made, RESTORE_JUMP_POWER, RESTORE_JUMP_TIME)) {
            break;
        }
        units += madeUnits;
    }
    // Both early exits of the loop lead here too, so the flag is cleared however the restore ends.
    SetRestoring(false);
}

void BaseShelfStorage::OnDestroy() {
    Save();
}

void BaseShelfStorage::OnTriggerEnter(engine::Collider& other) {
    BaseStorage* list = ListOf(other, _storage, _loader);
    auto* gatherer = other.GetComponent<BaseGatherer>();
    if (list && gatherer) {
        list->AddTarget(*gatherer);
        StartPutProcess();
    }
}

// Only the list entry goes; the put process is not stopped here, and with both lists empty
// `OnSuccess` finds nobody to serve.
void BaseShelfStorage::OnTriggerExit(engine::Collider& other) {
    BaseStorage* list = ListOf(other, _storage, _loader);
    auto* gatherer = other.GetComponent<BaseGatherer>();
    if (list && gatherer) {
        list->RemoveTarget(*gatherer);
    }
}

void BaseShelfStorage::UpgradeCapacity(int capacityValue) {
    if (!_started) {
        _capacityGiven = true;
    }
    ApplyCapacity(capacityValue);
}

// Keeps the two child lists and the shelf at one capacity. The shelf sets its own maximum
// directly, because calling its `UpgradeCapacity` would come straight back here without end.
void BaseShelfStorage::ApplyCapacity(int capacityValue) {
    if (_storage) {
        _storage->UpgradeCapacity(capacityValue);
    }
    if (_loader) {
        _loader->UpgradeCapacity(capacityValue);
    }
    SetMaxCount(capacityValue);
}

// Customers go before stockers, so a place they free can be filled again in the same tick.
void BaseShelfStorage::OnSuccess() {
    if (_storage) {
        const auto& customers = _storage->Targets();
        if (std::any_of(customers.begin(), customers.end(),
                        [this](BaseGatherer* c) { return c->IsAvailable(*_storage, false); })) {
            PutLikeStorage();
        }
    }
    if (!_loader || _loader->Targets().empty()) {
        return;
    }
    const auto& stockers = _loader->Targets();
    if (IsFull() || std::any_of(stockers.begin(), stockers.end(),
                                [this](BaseGatherer* s) { return s->IsAvailable(*this, true); })) {
        PutLikeResourceLoader();
    }
}

void BaseShelfStorage::PutLikeStorage() {
    // Walks a copy, so a list that changes while goods are handed over cannot upset the loop.
    std::vector<BaseGatherer*> customers = _storage->Targets();
    for (BaseGatherer* customer : customers) {
        if (!customer->IsAvailable(*this, false)) {
            continue;
        }
        BaseCarriedObject* item = GetObject();
        // With nothing left to take, the remaining customers cannot be served either, so the whole
        // round ends.
        if (!item) {
            return;
        }
        // The units leave the saved count before the item changes hands.
        _model._count -= item->CountPerUnit();
        Save();
        customer->Gather(*item);
    }
}

void BaseShelfStorage::PutLikeResourceLoader() {
    std::vector<BaseGatherer*> stockers = _loader->Targets();
    for (BaseGatherer* stocker : stockers) {
        // The room is checked anew for each stocker, as the one before may have filled the last
        // place.
        if (!stocker->IsAvailable(*this, true) || Count() >= MaxCount()) {
            continue;
        }
        BaseCarriedObject* item = stocker->Put(GetConsumableType());
        if (!item) {
            continue;
        }
        // The units are added only after the push succeeds, so an item handed back leaves the
        // saved count as it was.
        int units = item->CountPerUnit();
        if (!PushObject(*item, JumpPower(), JumpTime())) {
            // A capacity above what the stacks hold: the item goes back into the hands it came from.
            stocker->Gather(*item);
            continue;
        }
        _model._count += units;
        Save();
    }
}

void BaseShelfStorage::Save() {
    if (!_savePath.empty()) {
        SaveSystem::Saver::SaveAsync(_model, _savePath);
    }
}
