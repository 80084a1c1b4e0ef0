#pragma once

#include "game/customers/IOrderLoader.h"
#include "game/goods/registries/CurrentAvailable.h"

// The self-service checkouts of the scene, each once.
class AvailableOrderLoaders final : public CurrentAvailable<IOrderLoader> {
  public:
    void Add(IOrderLoader& loader) {
        AddIf(loader, [&] { return !Contains(loader); });
    }
    bool HasItemOf(const IOrderLoader& loader) const { return Contains(loader); }
};
