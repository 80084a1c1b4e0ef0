/*
 * Turns box-shaped floors and obstacles into the bytes of one Detour tile through a chain of
 * Recast stages: triangles, height field, compact height field, contours, polygons, tile data.
 * BuildNavMeshData runs them in that order, and they share one rcConfig made from the settings and
 * the floors' bounds. Trouble is reported through Failure, which throws, so a stage returns only a
 * finished product, and the owning pointers free the Recast objects on the way out.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// Detour's own limit as well: dtCreateNavMeshData refuses polygons with more vertices.
constexpr int MAX_VERTS_PER_POLY = 6;
constexpr unsigned short WALKABLE_FLAG = 1;
// The faces of a box by corner index, wound counter-clockwise seen from outside.
constexpr int BOX_TRIANGLES[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 4, 6}, {0, 6, 2},
                                      {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3}};

// Recast objects must go back through the free function of their own type; one overload for each
// lets a single pointer alias serve them all, also when a Failure throws halfway.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

class Failure {
  public:
    explicit Failure(const std::string& source) : _source(source) {}
    [[noreturn]] void operator()(const std::string& reason) const {
        throw NavMeshBuildError(Escaped(_source + ": cannot build the navigation mesh: " + reason));
    }
    // The reason is put together by the caller even when the check passes, so building it must
    // work for good values and bad ones alike.
    void Check(bool ok, const std::string& reason) const {
        if (!ok) {
            (*this)(reason);
        }
    }

  private:
    // Held by reference, so the string has to outlive this object; BuildNavMeshData's parameter
    // does.
    const std::string& _source;
};

// The flat layout Recast takes: three floats a vertex and three vertex indices a triangle.
struct Triangles {
    std::vector<float> verts;
    std::vector<int> tris;
};

// Floors lie a hair lower than given, so that a floor at a whole multiple of the cell height is
// rasterised at that height and not one cell above it.
constexpr float RASTER_DROP = 0.01f;

Triangles FloorTriangles(const NavGeometry& geometry, float cellHeight, const Failure& fail) {
    Triangles t;
    for (const NavGeometry::Box& box : geometry.floors) {
        for (const Vector3& c : box.corners) {
            // A NaN or an infinity would spread into the bounds and from there into the grid size,
            // so it is stopped here, where the owner can still be named.
            fail.Check(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z),
                       "the floor '" + box.owner + "' has a position that is not a number");
        }
        // Indices count vertices, not floats: after one box verts holds 24 floats, so the second
        // box starts at 8.
        int base = static_cast<int>(t.verts.size() / 3);
        for (const Vector3& c : box.corners) {
            t.verts.insert(t.verts.end(), {c.x, c.y - RASTER_DROP * cellHeight, c.z});
        }
        for (const auto& tri : BOX_TRIANGLES) {
            t.tris.insert(t.tris.end(), {base + tri[0], base + tri[1], base + tri[2]});
        }
    }
    return t;
}

// Lengths become whole cells here. Height and radius round up so that an agent never gets less
// room than it asks for, and the climb rounds down so that it is never sent up a higher step. A
// radius of 0.5 on cells of 0.2 is 2.5 cells and becomes 3, or 0.6 m.
rcConfig MakeConfig(const NavBuildSettings& s, const Triangles& t, const Failure& fail) {
    // Has to come before the divisions by the cell sizes below. A NaN in one of these values fails
    // its comparison and is refused too.
    fail.Check(s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0,
               "the cell sizes and the agent's height must be above 0");
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: with cells of 0.2 m, an isolated region under 64 cells
    // (2.56 square metres) is dropped, and one under 400 cells (16 square metres) is merged into a
    // neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = MAX_VERTS_PER_POLY;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(t.verts.data(), static_cast<int>(t.verts.size() / 3), cfg.bmin, cfg.bmax);
    // The grid's bottom is put on a whole multiple of the cell height, with a spare cell below, so
    // that cell levels fall on such multiples. With a cell height of 0.1, a lowest corner at
    // -0.201 gives floor(-2.01) - 1 = -4, a bottom at -0.4.
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / s.cellHeight) - 1) * s.cellHeight;
    cfg.bmax[1] += s.agentHeight;
    // Counted in double first: the grid's own int sizes overflow for floors far apart.
    double width = std::round((double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
    double height = std::round((double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
    // With cells of 0.2 m and the default limit of 4194304, floors 400 m square pass with 2000 x
    // 2000 cells, and floors 420 m square fail with 2100 x 2100. The sizes in the message are
    // capped at 1e18 because llround needs a result that fits its integer type.
    fail.Check(width * height <= s.maxGridCells,
               "the floors span " + std::to_string(std::llround(std::min(width, 1e18))) + " x " +
                   std::to_string(std::llround(std::min(height, 1e18))) + " cells, more than " +
                   std::to_string(s.maxGridCells));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // A side shorter than half a cell rounds to 0 cells.
    fail.Check(cfg.width > 0 && cfg.height > 0, "the floors have no area");
    return cfg;
}

RecastPtr<rcHeightfield> Rasterise(rcContext& ctx, const rcConfig& cfg, const Triangles& t,
                                   const Failure& fail) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    fail.Check(
        solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
        "out of memory for the height field");
    int triangleCount = static_cast<int>(t.tris.size() / 3);
    // Starts as not walkable because rcMarkWalkableTriangles only sets the triangles that are flat
    // enough and leaves the others as they were. It goes by the upward normal, so the winding in
    // BOX_TRIANGLES decides which faces count.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    int vertexCount = static_cast<int>(t.verts.size() / 3);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, t.verts.data(), vertexCount, t.tris.data(),
                            triangleCount, areas.data());
    fail.Check(rcRasterizeTriangles(&ctx, t.verts.data(), vertexCount, t.tris.data(), areas.data(),
                                    triangleCount, *solid, cfg.walkableClimb),
               "the floors cannot be rasterised");
    // Comes first because it can make spans walkable; the ledge and headroom filters after it then
    // judge those spans as well.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return solid;
}

// The obstacle's outline seen from above: the convex hull of its corners.
std::vector<float> Footprint(const NavGeometry::Box& box) {
    std::vector<Vector3> points(box.corners.begin(), box.corners.end());
    // The hull is built by sweeping over the points in order of x, then z, so it depends on this
    // sort.
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Dropping the last point on a zero cross product too removes duplicates and points on a
        // straight edge. The eight corners of an upright box fall on four places, and four points
        // remain.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The way back starts at the point before the last, and `lower` keeps it from removing points
    // of the first half.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    std::vector<float> outline;
    // The last hull point repeats the first and is left out. The heights are 0 because the cut
    // gets its vertical range separately.
    for (std::size_t i = 0; i + 1 < k; ++i) {
        outline.insert(outline.end(), {hull[i].x, 0.0f, hull[i].z});
    }
    return outline;
}

// Floors under an obstacle stop being walkable, down to a step below its base.
void CutObstacles(rcContext& ctx, const NavGeometry& geometry, const NavBuildSettings& s,
                  rcCompactHeightfield& chf) {
    for (const NavGeometry::Box& box : geometry.obstacles) {
        std::vector<float> outline = Footprint(box);
        // Fewer than three points enclose no area, as with a box that has no width, so there is
        // nothing to cut.
        if (outline.size() < 9) {
            continue;
        }
        auto [low, high] = std::minmax_element(box.corners.begin(), box.corners.end(),
                                               [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
        // The range ends at the obstacle's top, so a floor above it stays walkable. A box from 1.0
        // to 2.0 with a climb of 0.4 cuts floors between 0.6 and 2.0.
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3),
                             low->y - s.agentMaxClimb, high->y, RC_NULL_AREA, chf);
    }
}

RecastPtr<rcCompactHeightfield> Compact(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid,
                                        const NavGeometry& geometry, const NavBuildSettings& s,
                                        const Failure& fail) {
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    fail.Check(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf),
               "the height field cannot be compacted");
    // Must come before the erosion, which then takes the agent's radius off around the obstacles
    // just as it does along the outer edges.
    CutObstacles(ctx, geometry, s, *chf);
    fail.Check(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), "the walkable area cannot be eroded");
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    fail.Check(rcBuildDistanceField(&ctx, *chf), "no distance field");
    fail.Check(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea), "no regions");
    return chf;
}

struct Polygons {
    RecastPtr<rcPolyMesh> mesh;
    RecastPtr<rcPolyMeshDetail> detail;
};

Polygons MakePolygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, const Failure& fail) {
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    fail.Check(contours && rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
               "no contours");
    Polygons p{RecastPtr<rcPolyMesh>(rcAllocPolyMesh()),
               RecastPtr<rcPolyMeshDetail>(rcAllocPolyMeshDetail())};
    fail.Check(p.mesh && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *p.mesh), "no polygons");
    fail.Check(p.mesh->npolys > 0,
               "no walkable area is left once the obstacles and the agent's radius are cut out");
    // Detour refuses this many vertices as well; checking here gives a message that says what to
    // change.
    fail.Check(p.mesh->nverts < 0xffff, "the mesh has too many vertices; use a coarser cell size");
    fail.Check(p.detail && rcBuildPolyMeshDetail(&ctx, *p.mesh, chf, cfg.detailSampleDist,
                                                 cfg.detailSampleMaxError, *p.detail),
               "no detail mesh");
    // Detour's standard filter passes only polygons that share a flag with it, so one left at 0
    // could never be walked on.
    for (int i = 0; i < p.mesh->npolys; ++i) {
        p.mesh->flags[i] = p.mesh->areas[i] == RC_WALKABLE_AREA ? WALKABLE_FLAG : 0;
    }
    return p;
}

std::vector<unsigned char> ToDetourData(const rcConfig& cfg, const Polygons& p, const NavBuildSettings& s,
                                        const Failure& fail) {
    dtNavMeshCreateParams params{};
    params.verts = p.mesh->verts;
    params.vertCount = p.mesh->nverts;
    params.polys = p.mesh->polys;
    params.polyAreas = p.mesh->areas;
    params.polyFlags = p.mesh->flags;
    params.polyCount = p.mesh->npolys;
    params.nvp = p.mesh->nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    // Detour takes the agent's sizes in world units, so they come from the settings and not from
    // the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, p.mesh->bmin);
    rcVcopy(params.bmax, p.mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    fail.Check(dtCreateNavMeshData(&params, &data, &size), "Detour refused the polygons");
    // The buffer belongs to Detour's allocator and must go back through dtFree, so the caller gets
    // a copy that frees itself.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

} // namespace

std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings,
                                            const std::string& source) {
    Failure fail(source);
    // Checked first because the bounds are worked out from at least one vertex.
    fail.Check(!geometry.floors.empty(), "no floor is marked walkable");
    Triangles triangles = FloorTriangles(geometry, settings.cellHeight, fail);
    rcConfig cfg = MakeConfig(settings, triangles, fail);
    // Recast's logging and timers are off; failures show only in the return values checked along
    // the way.
    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid = Rasterise(ctx, cfg, triangles, fail);
    RecastPtr<rcCompactHeightfield> chf = Compact(ctx, cfg, *solid, geometry, settings, fail);
    // The compact height field holds all that the later stages need, so the memory is given back
    // before they allocate theirs.
    solid.reset();
    Polygons polygons = MakePolygons(ctx, cfg, *chf, fail);
    return ToDetourData(cfg, polygons, settings, fail);
}

} // namespace engine
