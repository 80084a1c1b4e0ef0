#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

namespace engine {

// A box in its object's space that the navigation mesh is built from when its scene loads: a
// floor whose upper faces can be walked on, or an obstacle cut out of the floors beneath it.
class NavMeshVolume : public Component {
  public:
    Vector3 Center() const { return _center; }
    Vector3 Size() const { return _size; }
    // The eight corners in world space, at the object's current pose.
    std::array<Vector3, 8> WorldCorners() const;

    template <class B> static void Describe(B& t) {
        t.Field("_center", &NavMeshVolume::_center).Field("_size", &NavMeshVolume::_size).Within(0);
    }

  private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
};

class NavMeshFloor : public NavMeshVolume {
  public:
    template <class B> static void Describe(B& t) { t.template Base<NavMeshVolume>(); }
};

// Agents keep their radius away from it. Its presence is what the game asks of "a navigation obstacle".
class NavMeshObstacle : public NavMeshVolume {
  public:
    template <class B> static void Describe(B& t) { t.template Base<NavMeshVolume>(); }
};

} // namespace engine
