#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavGeometry.h"

#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// How the navigation mesh is cut: the size of the walkers it is made for and the grid it is
// rasterised on.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Larger floors need a coarser cell size.
    int maxGridCells = 2048 * 2048;
};

enum class NavPathStatus { Complete, Partial, Invalid };

// A built navigation mesh with its path queries.
class NavMesh {
  public:
    // Throws NavMeshBuildError with `source` in its message.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          const std::string& source);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point of the mesh within `maxDistance` of `point`.
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const;
    // The corners of the shortest path, from the start's nearest point to the end's (or to the
    // point nearest the end that can be reached: a partial path).
    NavPathStatus CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;
    int PolygonCount() const;

    dtNavMesh& Raw() const { return *_mesh; }
    dtNavMeshQuery& Query() const { return *_query; }
    const dtQueryFilter& Filter() const { return *_filter; }
    float AgentRadius() const { return _agentRadius; }
    float AgentHeight() const { return _agentHeight; }

  private:
    NavMesh() = default;

    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    float _agentRadius = 0;
    float _agentHeight = 0;
};

} // namespace engine
