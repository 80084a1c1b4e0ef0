#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// About the reach of a zone or a storage: most boxes fall in one to four cells.
constexpr float CELL_SIZE = 4.0f;
// Boxes over more cells than this are compared with every other box instead.
constexpr long MAX_CELLS = 64;
// The grid holds at most this many cells per box, and at least this many cells in all.
constexpr double CELLS_PER_BOX = 4;
constexpr double MIN_GRID_CELLS = 4096;

bool Finite(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
           std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

// Offsets from the grid's origin are never negative, so a cast is the floor.
int CellOf(float offset, float inverseCell) {
    return static_cast<int>(offset * inverseCell);
}

} // namespace

// Spans the finite boxes with cells of CELL_SIZE, or wider ones if the boxes lie far apart.
void BroadPhase::Lay(const std::vector<Aabb>& bounds) {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    bool any = false;
    for (const Aabb& b : bounds) {
        if (!Finite(b)) {
            continue;
        }
        minX = any ? std::min(minX, b.min.x) : b.min.x;
        minZ = any ? std::min(minZ, b.min.z) : b.min.z;
        maxX = any ? std::max(maxX, b.max.x) : b.max.x;
        maxZ = any ? std::max(maxZ, b.max.z) : b.max.z;
        any = true;
    }
    double limit = std::max(MIN_GRID_CELLS, CELLS_PER_BOX * static_cast<double>(bounds.size()));
    double cell = CELL_SIZE;
    double spanX = static_cast<double>(maxX) - minX;
    double spanZ = static_cast<double>(maxZ) - minZ;
    while ((std::floor(spanX / cell) + 1) * (std::floor(spanZ / cell) + 1) > limit) {
        cell *= 2;
    }
    _originX = minX;
    _originZ = minZ;
    _inverseCell = static_cast<float>(1.0 / cell);
    _width = static_cast<int>(std::floor(spanX / cell)) + 1;
    _depth = static_cast<int>(std::floor(spanZ / cell)) + 1;
}

BroadPhase::Range BroadPhase::Cells(const Aabb& box) const {
    Range r{CellOf(box.min.x - _originX, _inverseCell), CellOf(box.min.z - _originZ, _inverseCell),
            CellOf(box.max.x - _originX, _inverseCell), CellOf(box.max.z - _originZ, _inverseCell)};
    // Rounding at the far edge of the span must not step out of the grid.
    r.x0 = std::min(r.x0, _width - 1);
    r.z0 = std::min(r.z0, _depth - 1);
    r.x1 = std::min(r.x1, _width - 1);
    r.z1 = std::min(r.z1, _depth - 1);
    return r;
}

void BroadPhase::Insert(std::uint32_t item) {
    const Range& r = _ranges[item];
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) {
            std::int32_t& head = _heads[static_cast<std::size_t>(x) * static_cast<std::size_t>(_depth) +
                                        static_cast<std::size_t>(z)];
            _records.push_back({item, head});
            head = static_cast<std::int32_t>(_records.size() - 1);
        }
    }
}

void BroadPhase::FindPairs(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& triggers,
                           std::vector<Pair>& pairs) {
    pairs.clear();
    _records.clear();
    _largeItems.clear();
    std::size_t count = bounds.size();
    _ranges.resize(count);
    _large.assign(count, 0);
    Lay(bounds);
    _heads.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_depth), -1);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!Finite(bounds[i])) {
            // Overlaps nothing: no cells, and no comparison with the large boxes either.
            _ranges[i] = {0, 0, -1, -1};
            continue;
        }
        _ranges[i] = Cells(bounds[i]);
        long cells =
            static_cast<long>(_ranges[i].x1 - _ranges[i].x0 + 1) * (_ranges[i].z1 - _ranges[i].z0 + 1);
        if (cells > MAX_CELLS) {
            _large[i] = 1;
            _largeItems.push_back(i);
        } else {
            Insert(i);
        }
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (triggers[i] && !_large[i]) {
            Query(i, bounds, triggers, pairs);
        }
    }
    for (std::uint32_t i : _largeItems) {
        CompareLarge(i, bounds, triggers, pairs);
    }
}

// A pair met in several cells counts in the first cell the two share.
void BroadPhase::Query(std::uint32_t item, const std::vector<Aabb>& bounds,
                       const std::vector<std::uint8_t>& triggers, std::vector<Pair>& pairs) const {
    const Range& mine = _ranges[item];
    for (int x = mine.x0; x <= mine.x1; ++x) {
        for (int z = mine.z0; z <= mine.z1; ++z) {
            std::int32_t r = _heads[static_cast<std::size_t>(x) * static_cast<std::size_t>(_depth) +
                                    static_cast<std::size_t>(z)];
            for (; r >= 0; r = _records[static_cast<std::size_t>(r)].next) {
                std::uint32_t other = _records[static_cast<std::size_t>(r)].item;
                if (other == item || (triggers[other] && other < item)) {
                    continue;
                }
                const Range& theirs = _ranges[other];
                if (std::max(mine.x0, theirs.x0) != x || std::max(mine.z0, theirs.z0) != z) {
                    continue;
                }
                if (bounds[item].Overlaps(bounds[other])) {
                    pairs.emplace_back(item, other);
                }
            }
        }
    }
}

void BroadPhase::CompareLarge(std::uint32_t item, const std::vector<Aabb>& bounds,
                              const std::vector<std::uint8_t>& triggers, std::vector<Pair>& pairs) const {
    for (std::uint32_t other = 0; other < bounds.size(); ++other) {
        if (other == item || !(triggers[item] || triggers[other]) || (_large[other] && other < item)) {
            continue;
        }
        if (bounds[item].Overlaps(bounds[other])) {
            pairs.emplace_back(item, other);
        }
    }
}

} // namespace engine
