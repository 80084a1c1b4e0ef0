#pragma once

// Marks the delivery car among the colliders that reach a trigger: the reward panel at the car's
// stopping place opens only while a car stands there.
class ICarConsumer {
  protected:
    virtual ~ICarConsumer() = default;
};
