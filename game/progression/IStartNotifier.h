#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

// A quest step as the objects waiting for it see it: where it stands, and the event it raises
// with itself when it starts showing.
class IStartNotifier {
  public:
    engine::Event<IStartNotifier*> StartedEvent;

    virtual engine::Vector3 Position() const = 0;

  protected:
    ~IStartNotifier() = default;
};
