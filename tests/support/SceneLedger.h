#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/goods/PoolLedger.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/BaseGatherer.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/goods/trash/Trashcan.h"
#include "game/progression/places/BaseBuyPlace.h"

#include <vector>

// Goods and coins out of the ledger's pools that no gatherer's or storage's stack of the scene
// holds, no machine has taken in for the cycle in progress, no trash can is swallowing and no buy
// place has on its way to it.
inline int UnaccountedInScene(const engine::Scene& scene, const PoolLedger& ledger) {
    std::vector<const CarriedObjectsStack*> holders;
    int inFlight = 0;
    for (const auto& object : scene.Objects()) {
        for (const BaseFabric* fabric : object->GetComponents<BaseFabric>()) {
            inFlight += static_cast<int>(fabric->Arrivals().size());
        }
        for (const Trashcan* can : object->GetComponents<Trashcan>()) {
            inFlight += static_cast<int>(can->InFlight().size());
        }
        for (const BaseBuyPlace* place : object->GetComponents<BaseBuyPlace>()) {
            inFlight += place->CoinsInFlight();
        }
        for (const BaseGatherer* gatherer : object->GetComponents<BaseGatherer>()) {
            holders.push_back(&gatherer->Stack());
        }
        for (const BaseStorage* storage : object->GetComponents<BaseStorage>()) {
            for (const CarriedObjectsStack* stack : storage->Stacks()) {
                holders.push_back(stack);
            }
        }
    }
    return ledger.Unaccounted(holders, inFlight);
}
