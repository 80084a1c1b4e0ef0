#pragma once

#include "engine/core/Component.h"
#include "engine/inject/Pool.h"

// An icon that flies across the HUD (money, experience stars). It keeps the pool it came from while
// it is out, so its spawner can give it back.
class FlyingIcon : public engine::Component, public engine::IPoolMember {
  public:
    engine::IPool* Pool() const { return _pool; }
    // Gives the icon back to its pool; false when it is not out of one.
    bool ReturnToPool();

    void OnSpawned(engine::IPool& pool) override { _pool = &pool; }
    void OnDespawned() override { _pool = nullptr; }

  protected:
    FlyingIcon() = default;

  private:
    engine::IPool* _pool = nullptr;
};
