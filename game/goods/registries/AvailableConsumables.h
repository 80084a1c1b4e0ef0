#pragma once

#include "engine/core/Event.h"
#include "game/goods/objects/ConsumableType.h"

#include <vector>

// The goods the scene's sources and machines have announced, each once, in announcement order.
class AvailableConsumables final {
  public:
    engine::Event<ConsumableType> SuccessAddConsumableEvent;

    // Adds the good when absent and then tells the listeners; a known good changes nothing.
    void AddConsumable(ConsumableType type);
    bool HasItemOf(ConsumableType type) const;
    const std::vector<ConsumableType>& Available() const { return _availableConsumables; }

  private:
    std::vector<ConsumableType> _availableConsumables;
};
