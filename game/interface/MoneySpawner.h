/*
 * Supplies the shared icon spawner with money icons from their pool.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Pool.h"
#include "game/interface/IconSpawner.h"
#include "game/interface/MoneyUI.h"

// Flies money icons into the HUD money counter.
class MoneySpawner final : public IconSpawner {
  public:
    void Constructor(engine::PooledFactory<Tessary::UI::MoneyUI>& factory) {
        // The factory is captured by reference and must outlive the spawner's use of it. The true
        // makes Launch reset each icon to unit scale.
        SetFactory([&factory]() -> FlyingIcon& { return factory.Create(); }, true);
    }

    static void Describe(engine::TypeBuilder<MoneySpawner>& t) {
        t.Base<IconSpawner>();
        t.Inject(&MoneySpawner::Constructor);
    }
};
