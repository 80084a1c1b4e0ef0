#pragma once

#include "engine/core/Math.h"

// Where the player stands, for the objects that only need to know how far away it is.
class IPlayerPosition {
  public:
    virtual engine::Vector3 Position() const = 0;

  protected:
    ~IPlayerPosition() = default;
};
