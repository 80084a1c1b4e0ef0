#pragma once

#include "game/goods/storages/BaseStorage.h"

// A storage as a carrier judges it, made in code: its good, and one unit unless it is empty.
class TestStorage final : public BaseStorage {
  public:
    explicit TestStorage(ConsumableType type, bool empty = false) {
        SetConsumableType(type);
        SetCount(empty ? 0 : 1);
    }
};
