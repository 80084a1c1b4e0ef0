/*
 * Makes coffee on request, with _requested as the gate between a bonus and the machine. A prepared
 * bonus opens the output and sets the flag, StartProduce reaches the base only while it is set,
 * and a finished cup clears it. Cups stay listed in _made until they despawn, which may raise the
 * next request.
 */
#include "game/workplace/bonus/CoffeeFabric.h"

#include "engine/core/GameObject.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/workplace/bonus/CoffeeBonus.h"

#include <algorithm>

namespace Tessary::Fabric {

void CoffeeFabric::Awake() {
    if (BaseStorage* output = OutputStorage()) {
        output->GetGameObject().SetActive(false);
    }
    FabricWithAnimators::Awake();
    for (Bonus::CoffeeBonus* bonus : _bonuses) {
        if (bonus) {
            bonus->PrepareEvent.Subscribe(this, &CoffeeFabric::OnBonusPrepare);
        }
    }
}

void CoffeeFabric::Start() {
    FabricWithAnimators::Start();
    if (BaseStorage* output = OutputStorage()) {
        output->Clear();
        output->UpgradeCapacity(0);
    }
}

void CoffeeFabric::OnDestroy() {
    // Cups can outlive the machine; one still subscribed would call into a destroyed object when
    // it despawns.
    for (BaseCarriedObject* coffee : _made) {
        coffee->DespawnedEvent.Unsubscribe(this, &CoffeeFabric::OnCoffeeDespawned);
    }
    _made.clear();
}

void CoffeeFabric::StartProduce() {
    if (_requested) {
        FabricWithAnimators::StartProduce();
    }
}

void CoffeeFabric::OnBonusPrepare(BaseBonus&) {
    if (BaseStorage* output = OutputStorage()) {
        output->UpgradeCapacity(1);
        output->GetGameObject().SetActive(true);
    }
    Request();
}

void CoffeeFabric::Request() {
    // Set before Restart, so that a StartProduce reached from there passes the gate.
    _requested = true;
    Restart();
}

void CoffeeFabric::DoAfterProduceAction(engine::Transform& endPosition) {
    ReturnArrivals();
    // Cleared before the push: should the cup despawn during it, the new request raised then is
    // not wiped here.
    _requested = false;
    BaseCarriedObject& coffee = Spawn();
    coffee.DespawnedEvent.Subscribe(this, &CoffeeFabric::OnCoffeeDespawned);
    _made.push_back(&coffee);
    PushProduct(coffee, endPosition);
    TurnAnimaion(false);
}

void CoffeeFabric::OnCoffeeDespawned(BaseCarriedObject& coffee) {
    // The cup returns to a pool and may be spawned again, when DoAfterProduceAction subscribes
    // anew; a subscription kept here would then be doubled.
    coffee.DespawnedEvent.Unsubscribe(this, &CoffeeFabric::OnCoffeeDespawned);
    std::erase(_made, &coffee);
    if (AnyBonusInProgress()) {
        Request();
    }
}

bool CoffeeFabric::AnyBonusInProgress() const {
    return std::any_of(_bonuses.begin(), _bonuses.end(),
                       [](const Bonus::CoffeeBonus* bonus) { return bonus && bonus->InProgress(); });
}

} // namespace Tessary::Fabric
