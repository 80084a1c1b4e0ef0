/*
 * Turns navigation geometry into a Detour mesh and answers nearest-point and path questions on it.
 * Build hands the data to the mesh and ties the query to it; the lookups then rely on both, and on
 * the filter, without checking them. The lookups are const but share one query that keeps its
 * search state inside, so they must not run at the same time on several threads.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

namespace engine {

namespace {

constexpr int MAX_QUERY_NODES = 2048;
constexpr int MAX_PATH_POLYS = 256;

} // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        const std::string& source) {
    std::vector<unsigned char> bytes = BuildNavMeshData(geometry, settings, source);
    std::unique_ptr<NavMesh> built(new NavMesh());
    built->_agentRadius = settings.agentRadius;
    built->_agentHeight = settings.agentHeight;
    built->_mesh = dtAllocNavMesh();
    built->_query = dtAllocNavMeshQuery();
    // Detour keeps the data and frees it with the mesh.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    // No one owns the data yet, so it is freed by hand, while the unique_ptr cleans up the
    // half-built mesh and query.
    if (!built->_mesh || !built->_query || !data) {
        dtFree(data);
        throw NavMeshBuildError(source + ": cannot build the navigation mesh: out of memory");
    }
    std::memcpy(data, bytes.data(), bytes.size());
    // The mesh takes the data over only when init succeeds; after a failure it is still ours to
    // free. Past this point freeing it here would free it twice.
    if (dtStatusFailed(built->_mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw NavMeshBuildError(source + ": cannot build the navigation mesh: Detour cannot read it");
    }
    if (dtStatusFailed(built->_query->init(built->_mesh, MAX_QUERY_NODES))) {
        throw NavMeshBuildError(source + ": cannot build the navigation mesh: no path query");
    }
    built->_filter = std::make_unique<dtQueryFilter>();
    return built;
}

NavMesh::~NavMesh() {
    // The query points at the mesh, so it goes first. This also runs when Build throws.
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const {
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // A search that finds nothing still succeeds and leaves ref at 0, hence both tests.
    if (dtStatusFailed(_query->findNearestPoly(center, extents, _filter.get(), &ref, nearest)) || ref == 0) {
        return false;
    }
    Vector3 found{nearest[0], nearest[1], nearest[2]};
    // The search covers a cube, whose corners lie beyond maxDistance. With maxDistance 1, a point
    // off by (0.8, 0.8, 0) is in the cube, but its squared distance 1.28 exceeds 1 and it is
    // refused, leaving hit untouched.
    if ((found - point).SqrMagnitude() > maxDistance * maxDistance) {
        return false;
    }
    hit = found;
    return true;
}

NavPathStatus NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    // Half sizes of the search box: a radius of 0.5 reaches 1.1 to each side. An end with no
    // polygon in that box makes the path Invalid, with corners empty.
    const float extents[3] = {_agentRadius * 2 + 0.1f, _agentHeight, _agentRadius * 2 + 0.1f};
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startPoint[3];
    float endPoint[3];
    _query->findNearestPoly(start, extents, _filter.get(), &startRef, startPoint);
    _query->findNearestPoly(end, extents, _filter.get(), &endRef, endPoint);
    if (startRef == 0 || endRef == 0) {
        return NavPathStatus::Invalid;
    }
    dtPolyRef path[MAX_PATH_POLYS];
    int pathCount = 0;
    dtStatus status = _query->findPath(startRef, endRef, startPoint, endPoint, _filter.get(), path,
                                       &pathCount, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || pathCount == 0) {
        return NavPathStatus::Invalid;
    }
    // The path falls short when the target cannot be reached, or when the search runs out of nodes
    // or room in the array.
    bool partial = path[pathCount - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (path[pathCount - 1] != endRef) {
        // The end moves onto the last polygon reached, so that the corners stay within the
        // polygons found.
        _query->closestPointOnPoly(path[pathCount - 1], end, endPoint, nullptr);
    }
    float straight[MAX_PATH_POLYS * 3];
    int straightCount = 0;
    _query->findStraightPath(startPoint, endPoint, path, pathCount, straight, nullptr, nullptr,
                             &straightCount, MAX_PATH_POLYS);
    for (int i = 0; i < straightCount; ++i) {
        corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    }
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *_mesh;
    // Build makes a mesh of a single tile, so tile 0 holds all the polygons.
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

} // namespace engine
