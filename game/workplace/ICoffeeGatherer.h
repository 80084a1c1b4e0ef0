#pragma once

#include "game/goods/objects/ConsumableType.h"

class BaseCarriedObject;

namespace Tessary::Bonus {

// A carrier the coffee machine can hand cups to and take them back from.
class ICoffeeGatherer {
  public:
    virtual bool Gather(BaseCarriedObject& carried) = 0;
    virtual BaseCarriedObject* Put(ConsumableType type) = 0;

  protected:
    ~ICoffeeGatherer() = default;
};

} // namespace Tessary::Bonus
