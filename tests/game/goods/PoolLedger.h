#pragma once

#include "engine/inject/Pool.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/objects/CarriedObjectsStack.h"

#include <algorithm>
#include <vector>

// Counts the goods taken from the watched pools and not given back, so that a scenario can check
// that every one of them is accounted for: held in a stack (or a storage) or still in flight.
class PoolLedger {
  public:
    template <class T> void Watch(engine::PooledFactory<T>& factory) { _pools.push_back(&factory.GetPool()); }

    int Out() const {
        int out = 0;
        for (const engine::PoolBase* pool : _pools) {
            out += pool->Size() - pool->FreeCount();
        }
        return out;
    }
    // Objects out of the pools minus those held by `holders` and `inFlight` objects given by the test.
    // Only objects of the watched pools count as held: a customer's box, say, is no pooled good.
    int Unaccounted(const std::vector<const CarriedObjectsStack*>& holders, int inFlight = 0) const {
        int held = inFlight;
        for (const CarriedObjectsStack* stack : holders) {
            held += static_cast<int>(
                std::count_if(stack->ConsumableObjects().begin(), stack->ConsumableObjects().end(),
                              [this](const BaseCarriedObject* carried) { return Watched(carried); }));
        }
        return Out() - held;
    }

  private:
    bool Watched(const BaseCarriedObject* carried) const {
        return std::any_of(_pools.begin(), _pools.end(), [carried](const engine::PoolBase* pool) {
            return carried->Pool() == static_cast<const engine::IPool*>(pool);
        });
    }

    std::vector<const engine::PoolBase*> _pools;
};
