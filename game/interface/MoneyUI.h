#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/inject/Pool.h"

namespace Tessary::UI {

// A money icon that flies from a reward into the HUD money counter. It keeps the pool it came
// from while it is out, so the spawner can give it back.
class MoneyUI final : public engine::Component, public engine::IPoolMember {
  public:
    engine::IPool* Pool() const { return _pool; }
    // Gives the icon back to its pool; false when it is not out of one.
    bool ReturnToPool();

    void OnSpawned(engine::IPool& pool) override { _pool = &pool; }
    void OnDespawned() override { _pool = nullptr; }

    static void Describe(engine::TypeBuilder<MoneyUI>&) {}

  private:
    engine::IPool* _pool = nullptr;
};

} // namespace Tessary::UI
