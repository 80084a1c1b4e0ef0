/*
 * Runs a coffee request from offer to end on top of the timed base bonus. Prepare puts the worker
 * to sleep, opens the loader and shows the request; the loader's push event then leads to
 * Activate, while Deactivate and Finish both let the worker select its state again. The loader,
 * sign, pointer and effects are each optional, and a null one is skipped.
 */
#include "game/workplace/bonus/CoffeeBonus.h"

#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/progression/pointers/UIPointer.h"
#include "game/workplace/rooms/BaseRoom.h"
#include "game/workplace/workers/WorkerStateMachine.h"

namespace Tessary::Bonus {

void CoffeeBonus::Awake() {
    WorkerBonus::Awake();
    // Closed until an offer: only Prepare opens the loader again.
    SetLoaderOpen(false);
}

bool CoffeeBonus::MayOffer() const {
    return _room && !_room->AnyZoneLit() && _room->IsBonusable() &&
           _room->GetGameObject().ActiveInHierarchy() && _worker && _worker->CanSleep();
}

bool CoffeeBonus::Prepare() {
    // The base is asked only once MayOffer holds, so a refusal there leaves the base, the worker
    // and the loader untouched. MayOffer also proves _worker non-null for the SelectSleep below.
    if (!MayOffer() || !WorkerBonus::Prepare()) {
        return false;
    }
    ListenToLoader(true);
    _worker->SelectSleep();
    if (_coffeeLoader) {
        _coffeeLoader->Clear();
    }
    SetLoaderOpen(true);
    ShowRequest(true);
    return true;
}

void CoffeeBonus::OnCoffeePushed() {
    // One push is enough: unsubscribing first keeps a second cup from activating the bonus again.
    ListenToLoader(false);
    Activate();
}

void CoffeeBonus::Activate() {
    if (_effects) {
        _effects->Play();
    }
    WorkerBonus::Activate();
    _worker->SelectCoffeeWork();
    ShowRequest(false);
    SetLoaderOpen(false);
}

// Nobody brought coffee in time: the request goes away with its sign and pointer, and the worker
// wakes to whatever its machine allows.
void CoffeeBonus::Deactivate() {
    WorkerBonus::Deactivate();
    ListenToLoader(false);
    SetLoaderOpen(false);
    ShowRequest(false);
    if (_worker) {
        _worker->Select();
    }
    if (_effects) {
        _effects->Stop();
    }
}

void CoffeeBonus::Finish() {
    WorkerBonus::Finish();
    if (_worker) {
        _worker->Select();
    }
    if (_coffeeLoader) {
        _coffeeLoader->Clear();
    }
}

void CoffeeBonus::ListenToLoader(bool on) {
    if (!_coffeeLoader) {
        return;
    }
    // Removing the old subscription first keeps at most one, even if two offers come with no push
    // between them.
    _coffeeLoader->PushedEvent.Unsubscribe(this, &CoffeeBonus::OnCoffeePushed);
    if (on) {
        _coffeeLoader->PushedEvent.Subscribe(this, &CoffeeBonus::OnCoffeePushed);
    }
}

void CoffeeBonus::SetLoaderOpen(bool open) const {
    if (_coffeeLoader) {
        _coffeeLoader->GetGameObject().SetActive(open);
    }
}

// The pointer is shared by every request: one that ends hides it only while it still points here.
void CoffeeBonus::ShowRequest(bool shown) {
    if (_coffeeIndicator) {
        _coffeeIndicator->SetActive(shown);
    }
    if (!_pointer) {
        return;
    }
    if (shown) {
        _pointer->GetGameObject().SetActive(true);
        _pointer->PointToTarget(GetTransform());
    } else if (_pointer->Target() == &GetTransform()) {
        _pointer->EndPointToTarget();
        _pointer->GetGameObject().SetActive(false);
    }
}

} // namespace Tessary::Bonus
