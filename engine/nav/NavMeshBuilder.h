#pragma once

#include "engine/nav/NavMesh.h"

#include <string>
#include <vector>

namespace engine {

// Rasterises the floors of a geometry with Recast, cuts the obstacles out (keeping the agent's
// radius from them and from the edges) and returns the mesh data Detour reads. Throws
// NavMeshBuildError naming `source` when no mesh can be made.
std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings,
                                            const std::string& source);

} // namespace engine
