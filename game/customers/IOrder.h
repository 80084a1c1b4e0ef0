#pragma once

#include "game/goods/ConsumableType.h"

// One line of a customer's order: how many of one good it still waits for.
class IOrder {
  public:
    virtual ConsumableType GetConsumableType() const = 0;
    virtual bool IsComplete() const = 0;
    // One more item of the line's good was received.
    virtual void Increment() = 0;

  protected:
    ~IOrder() = default;
};
