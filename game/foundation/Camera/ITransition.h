#pragma once

#include "engine/core/Event.h"

namespace Transition {

// One shot of the shot queue: it plays when transited and reports its end.
class ITransition {
  public:
    virtual ~ITransition() = default;

    virtual engine::Event<>& FinishedTransitionEvent() = 0;
    virtual bool IsComplete() const = 0;
    virtual void Transit() = 0;
};

} // namespace Transition
