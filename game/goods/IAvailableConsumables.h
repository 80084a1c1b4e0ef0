#pragma once

#include "game/goods/ConsumableType.h"

// The scene's registry of the goods available so far, as the world sources announce theirs.
class IAvailableConsumables {
  public:
    // Adds the good when absent and then tells the registry's listeners; a known good changes nothing.
    virtual void AddConsumable(ConsumableType type) = 0;

  protected:
    ~IAvailableConsumables() = default;
};
