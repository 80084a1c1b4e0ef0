#pragma once

#include "game/goods/objects/ConsumableType.h"

#include <functional>
#include <optional>

namespace engine {
class Component;
class Scene;
} // namespace engine
class CarConsumer;
class CarOrderLoader;
class CarriedObjectsStack;

// The player bot's part in the delivery car's visits: while the car waits at its bay it fetches the
// goods of the car's open lines and brings them into the bay, and once the order is complete it
// presses the collect button the car panel shows, as a person cashing the order in would.
class CarErrand {
  public:
    struct Step {
        engine::Component* place;
        ConsumableType good;
        bool deliver;
    };

    // Finds the level's car and bay; a level without them gives no errand.
    explicit CarErrand(engine::Scene& scene);

    engine::Component* Bay() const;
    // Items of `good` the waiting car still needs; 0 when no car waits.
    int Wanted(ConsumableType good) const;
    // Into the bay with a good the car needs, or else to the nearest place giving one: `sourceOf`
    // names it, or null.
    std::optional<Step> Next(const CarriedObjectsStack& carried,
                             const std::function<engine::Component*(ConsumableType)>& sourceOf) const;
    // True when the collect button was pressed this frame.
    bool Collect();

  private:
    CarConsumer* _car = nullptr;
    CarOrderLoader* _bay = nullptr;
};
