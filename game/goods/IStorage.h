#pragma once

#include "game/goods/ConsumableType.h"

// A storage as the carriers see it when they decide whether to take part in its hand-over.
class IStorage {
  public:
    virtual ConsumableType GetConsumableType() const = 0;
    virtual bool IsEmpty() const = 0;

  protected:
    ~IStorage() = default;
};
