#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Scene;
} // namespace engine
class ActivationZone;

// The player bot's part in keeping the workplace's rooms at work: a room's break zone that lights up
// stops its desk until someone stands in it long enough, so the bot walks into the nearest lit one
// and stays until it goes out.
class ZoneRepairs {
  public:
    explicit ZoneRepairs(engine::Scene& scene);

    // The lit zone nearest to `from`; none while every zone is out.
    ActivationZone* Nearest(engine::Vector3 from) const;
    static bool Lit(const ActivationZone& zone);

  private:
    std::vector<ActivationZone*> _zones;
};
