#pragma once

#include "engine/core/Math.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A navigation mesh that cannot be built; the message names the scene (or the geometry's source).
class NavMeshBuildError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a navigation mesh is built from: boxes in world space, each as its eight corners (bit 0 of
// the index is +x, bit 1 +y, bit 2 +z in the box's own frame).
struct NavGeometry {
    struct Box {
        std::array<Vector3, 8> corners;
        std::string owner;
    };

    std::vector<Box> floors;
    std::vector<Box> obstacles;

    // An upright box of the given centre and size.
    static Box AxisAligned(Vector3 center, Vector3 size, std::string owner = {});
    // The floors and obstacles enabled on objects active in the scene.
    static NavGeometry FromScene(const Scene& scene);
};

} // namespace engine
