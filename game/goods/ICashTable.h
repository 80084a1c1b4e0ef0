#pragma once

#include "game/goods/ConsumableType.h"

class BaseCarriedObject;

// The table a cash desk's cashier takes ordered goods from.
class ICashTable {
  public:
    virtual bool HasItemOf(ConsumableType type) const = 0;
    // One item of that good, now the caller's, or none.
    virtual BaseCarriedObject* GetObjectOf(ConsumableType type) = 0;

  protected:
    ~ICashTable() = default;
};
