#pragma once

#include "engine/core/Event.h"

namespace Tessary::Bonus {

// A timed bonus as rooms and workers see it: whether it runs, and when it is offered and ends.
class IBonus {
  public:
    virtual bool InProgress() const = 0;
    virtual engine::Event<>& PrepareEvent() = 0;
    virtual engine::Event<>& FinishEvent() = 0;

  protected:
    ~IBonus() = default;
};

} // namespace Tessary::Bonus
