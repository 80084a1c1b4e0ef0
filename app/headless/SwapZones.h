#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace engine {
class Collider;
class Component;
class Scene;
} // namespace engine
class CarriedObjectsStack;
class Storage;
class Trashcan;

// The player bot's way around the places that would take its pile: stepping into a storage of another
// good that holds something throws the whole pile away for that good, and a trash can takes it all.
// A path whose leg runs through such a place (other than the one walked to) gets corners around it,
// on the shorter side.
class SwapZones {
  public:
    // Takes every storage of the scene: the scene's registry keeps only one per good.
    explicit SwapZones(engine::Scene& scene);

    // Rewrites `path` (from `from`) so that it keeps out of the storages that would take the pile;
    // nothing changes while the pile is empty.
    // `walkable` tells the corners the avatar can stand at.
    void Avoid(const CarriedObjectsStack& pile, const engine::Component& target, engine::Vector3 from,
               std::vector<engine::Vector3>& path,
               const std::function<bool(engine::Vector3)>& walkable) const;

  private:
    struct Box {
        float minX, minZ, maxX, maxZ;
    };

    std::vector<Box> Hazards(const CarriedObjectsStack& pile, const engine::Component& target) const;
    // The legs `from`-`to` runs, with corners around every box crossed, `to` last.
    static Box BoxOf(const engine::Collider& trigger);
    static void Leg(const std::vector<Box>& boxes, engine::Vector3 from, engine::Vector3 to, int depth,
                    const std::function<bool(engine::Vector3)>& walkable, std::vector<engine::Vector3>& out);
    static bool Crosses(const Box& box, engine::Vector3 a, engine::Vector3 b);
    static bool Inside(const Box& box, engine::Vector3 point);

    std::vector<Storage*> _storages;
    std::vector<Trashcan*> _cans;
};
