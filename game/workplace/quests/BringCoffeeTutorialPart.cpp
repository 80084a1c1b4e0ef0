/*
 * Runs a tutorial step as a chain of event handlers, each one setting the pointer's target and
 * subscribing to what should happen next. A request from any listed bonus leads to the coffee
 * storage, taking a cup leads to the requester's loader, and the first load completes the step.
 * The handlers share _bonus and _storage, which name the request being served. Withdrawal clears
 * both and starts listening again.
 */
#include "game/workplace/quests/BringCoffeeTutorialPart.h"

#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/workplace/bonus/CoffeeBonus.h"
#include "game/workplace/bonus/CoffeeFabric.h"

std::optional<FieldFault> BringCoffeeTutorialPart::Validate() const {
    if (_bonuses.empty()) {
        return FieldFault{"_bonuses", "is empty: the step would wait for a coffee request for ever"};
    }
    return FirstEmpty({{"_coffeeStorage", _coffeeStorage}, {"_coffeeFabric", _coffeeFabric}});
}

// Until a worker asks there is nothing to point at: the step's own place is no errand, so the
// player stays free for the rest of the level meanwhile.
void BringCoffeeTutorialPart::StartWatching() {
    EndPointersWork();
    SetPointerTarget(nullptr);
    // A completed step takes no more requests.
    if (!IsComplite()) {
        ListenToRequests(true);
    }
}

void BringCoffeeTutorialPart::ListenToRequests(bool on) {
    for (Tessary::Bonus::CoffeeBonus* bonus : _bonuses) {
        if (!bonus) {
            continue;
        }
        // Removing the handler first keeps it single even when listening is switched on twice.
        bonus->PrepareEvent.Unsubscribe(this, &BringCoffeeTutorialPart::OnRequest);
        if (on) {
            bonus->PrepareEvent.Subscribe(this, &BringCoffeeTutorialPart::OnRequest);
        }
    }
}

void BringCoffeeTutorialPart::OnRequest(BaseBonus& bonus) {
    _bonus = dynamic_cast<Tessary::Bonus::CoffeeBonus*>(&bonus);
    // Only one request is served at a time, so the other workers' requests go unheard until this
    // one is withdrawn.
    ListenToRequests(false);
    if (_bonus) {
        _bonus->DeactivateEvent.Subscribe(this, &BringCoffeeTutorialPart::OnWithdrawn);
    }
    LeadToStorage();
}

// The withdrawn request's loader is closed and may never open again: the step forgets it and waits
// for the next request, whichever worker makes it.
void BringCoffeeTutorialPart::OnWithdrawn(BaseBonus&) {
    // Must come before the pointers are cleared, because StopFollowing needs them to reach the
    // events it leaves.
    StopFollowing();
    _bonus = nullptr;
    _storage = nullptr;
    SetPointerTarget(nullptr);
    EndPointersWork();
    ListenToRequests(true);
}

void BringCoffeeTutorialPart::StopFollowing() {
    if (_bonus) {
        _bonus->DeactivateEvent.Unsubscribe(this, &BringCoffeeTutorialPart::OnWithdrawn);
    }
    if (_storage) {
        _storage->LoadingEvent.Unsubscribe(this, &BringCoffeeTutorialPart::OnLoaded);
    }
    if (_coffeeStorage) {
        _coffeeStorage->PopedEvent.Unsubscribe(this, &BringCoffeeTutorialPart::OnTaken);
    }
    if (_coffeeFabric) {
        _coffeeFabric->ProduceEvent.Unsubscribe(this, &BringCoffeeTutorialPart::OnProduce);
    }
}

// Each handler is kept at most once: a cup made again leads here a second time.
void BringCoffeeTutorialPart::LeadToStorage() {
    // Read again on each call, so the loader matches the request being served.
    _storage = _bonus ? _bonus->CoffeeLoader() : nullptr;
    SetPointerTarget(&_coffeeStorage->GetTransform());
    if (!_coffeeStorage->PopedEvent.Contains(this, &BringCoffeeTutorialPart::OnTaken)) {
        _coffeeStorage->PopedEvent.Subscribe(this, &BringCoffeeTutorialPart::OnTaken);
    }
    if (!_coffeeFabric->ProduceEvent.Contains(this, &BringCoffeeTutorialPart::OnProduce)) {
        _coffeeFabric->ProduceEvent.Subscribe(this, &BringCoffeeTutorialPart::OnProduce);
    }
    PointToTarget();
}

void BringCoffeeTutorialPart::OnProduce() {
    // The start report is tied to the first cup produced while a request is followed; later cups
    // only lead back to the storage.
    if (_isFirst) {
        _isFirst = false;
        if (IsTutorial()) {
            SendStartReport();
        }
    }
    LeadToStorage();
}

void BringCoffeeTutorialPart::OnTaken() {
    // Further cups taken do not move the pointer until LeadToStorage subscribes again.
    _coffeeStorage->PopedEvent.Unsubscribe(this, &BringCoffeeTutorialPart::OnTaken);
    if (!_storage) {
        return;
    }
    SetPointerTarget(&_storage->GetTransform());
    // The subscription survives a detour back to the storage, so a second cup taken finds it
    // already there.
    if (!_storage->LoadingEvent.Contains(this, &BringCoffeeTutorialPart::OnLoaded)) {
        _storage->LoadingEvent.Subscribe(this, &BringCoffeeTutorialPart::OnLoaded);
    }
    PointToTarget();
}

void BringCoffeeTutorialPart::OnLoaded(BaseCarriedObject&) {
    _storage->LoadingEvent.Unsubscribe(this, &BringCoffeeTutorialPart::OnLoaded);
    Activate();
}

void BringCoffeeTutorialPart::Activate() {
    StopFollowing();
    // Handlers are dropped on every call, but the base completion runs once.
    if (_isFirstCompl) {
        _isFirstCompl = false;
        BaseTutorialPart::Activate();
    }
}

void BringCoffeeTutorialPart::PointToTarget() {
    // With no target, as while waiting for a request, the base pointing is skipped.
    if (PointerTarget()) {
        BaseTutorialPart::PointToTarget();
    }
}
