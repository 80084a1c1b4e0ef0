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
// The grid reaches this share of the boxes' span beyond it on every side, and at least this many
// cells, so that walkers at the edge of a level do not lay it anew at every step.
constexpr double MARGIN_SHARE = 0.5;
constexpr double MIN_MARGIN = 2 * CELL_SIZE;

bool Finite(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
           std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

// Beyond the grid's edges a box takes the border cells: the mapping keeps its order, so two boxes
// that overlap still share a cell.
int CellOf(float offset, float inverseCell, int cells) {
    return static_cast<int>(std::clamp(offset * inverseCell, 0.0f, static_cast<float>(cells - 1)));
}

void Erase(std::vector<std::uint32_t>& items, std::uint32_t item) {
    auto it = std::find(items.begin(), items.end(), item);
    *it = items.back();
    items.pop_back();
}

} // namespace

void BroadPhase::Add() {
    _items.emplace_back();
}

void BroadPhase::Set(std::uint32_t item, const Aabb& box, bool trigger) {
    Item& it = _items[item];
    _triggerCount += static_cast<std::size_t>(trigger) - static_cast<std::size_t>(it.trigger);
    it.trigger = trigger;
    it.box = box;
    bool finite = Finite(box);
    if (_stale || (finite && !Inside(box))) {
        // Every item finds its cells when the grid is laid.
        it.finite = finite;
        _stale = true;
        return;
    }
    Range range = finite ? Cells(box) : Range{0, 0, -1, -1};
    if (finite == it.finite && range == it.range) {
        return;
    }
    Withdraw(item);
    it.finite = finite;
    Insert(item);
}

void BroadPhase::RemoveSwap(std::uint32_t item) {
    auto last = static_cast<std::uint32_t>(_items.size() - 1);
    _triggerCount -= static_cast<std::size_t>(_items[item].trigger);
    if (!_stale) {
        Withdraw(item);
        if (item != last) {
            Rename(last, item);
        }
    }
    _items[item] = _items[last];
    _items.pop_back();
}

// Spans the finite boxes and a margin with cells of CELL_SIZE, or wider ones if the boxes lie far
// apart, and puts every box in.
void BroadPhase::Lay() {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    bool any = false;
    for (const Item& it : _items) {
        if (!it.finite) {
            continue;
        }
        const Aabb& b = it.box;
        minX = any ? std::min(minX, b.min.x) : b.min.x;
        minZ = any ? std::min(minZ, b.min.z) : b.min.z;
        maxX = any ? std::max(maxX, b.max.x) : b.max.x;
        maxZ = any ? std::max(maxZ, b.max.z) : b.max.z;
        any = true;
    }
    double marginX = std::max(MIN_MARGIN, MARGIN_SHARE * (static_cast<double>(maxX) - minX));
    double marginZ = std::max(MIN_MARGIN, MARGIN_SHARE * (static_cast<double>(maxZ) - minZ));
    double spanX = static_cast<double>(maxX) - minX + 2 * marginX;
    double spanZ = static_cast<double>(maxZ) - minZ + 2 * marginZ;
    double limit = std::max(MIN_GRID_CELLS, CELLS_PER_BOX * static_cast<double>(_items.size()));
    double cell = CELL_SIZE;
    while (std::ceil(spanX / cell) * std::ceil(spanZ / cell) > limit) {
        cell *= 2;
    }
    _width = static_cast<int>(std::ceil(spanX / cell));
    _depth = static_cast<int>(std::ceil(spanZ / cell));
    _originX = static_cast<float>(minX - marginX);
    _originZ = static_cast<float>(minZ - marginZ);
    _endX = static_cast<float>(_originX + _width * cell);
    _endZ = static_cast<float>(_originZ + _depth * cell);
    _inverseCell = static_cast<float>(1.0 / cell);
    _cells.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_depth), {});
    _largeItems.clear();
    _stale = false;
    _laidFor = _items.size();
    for (std::uint32_t i = 0; i < _items.size(); ++i) {
        _items[i].where = Where::None;
        Insert(i);
    }
}

bool BroadPhase::Inside(const Aabb& box) const {
    return box.min.x >= _originX && box.min.z >= _originZ && box.max.x <= _endX && box.max.z <= _endZ;
}

BroadPhase::Range BroadPhase::Cells(const Aabb& box) const {
    return {CellOf(box.min.x - _originX, _inverseCell, _width),
            CellOf(box.min.z - _originZ, _inverseCell, _depth),
            CellOf(box.max.x - _originX, _inverseCell, _width),
            CellOf(box.max.z - _originZ, _inverseCell, _depth)};
}

// A box that is not finite overlaps nothing: no cells, and no comparison with the large boxes either.
void BroadPhase::Insert(std::uint32_t item) {
    Item& it = _items[item];
    if (!it.finite) {
        it.range = {0, 0, -1, -1};
        it.where = Where::None;
        return;
    }
    it.range = Cells(it.box);
    const Range& r = it.range;
    if (static_cast<long>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > MAX_CELLS) {
        it.where = Where::Large;
        _largeItems.push_back(item);
        return;
    }
    it.where = Where::Grid;
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) {
            Cell(x, z).push_back(item);
        }
    }
}

void BroadPhase::Withdraw(std::uint32_t item) {
    Item& it = _items[item];
    if (it.where == Where::Large) {
        Erase(_largeItems, item);
    } else if (it.where == Where::Grid) {
        for (int x = it.range.x0; x <= it.range.x1; ++x) {
            for (int z = it.range.z0; z <= it.range.z1; ++z) {
                Erase(Cell(x, z), item);
            }
        }
    }
    it.where = Where::None;
}

void BroadPhase::Rename(std::uint32_t from, std::uint32_t to) {
    const Item& it = _items[from];
    if (it.where == Where::Large) {
        *std::find(_largeItems.begin(), _largeItems.end(), from) = to;
    } else if (it.where == Where::Grid) {
        for (int x = it.range.x0; x <= it.range.x1; ++x) {
            for (int z = it.range.z0; z <= it.range.z1; ++z) {
                std::vector<std::uint32_t>& cell = Cell(x, z);
                *std::find(cell.begin(), cell.end(), from) = to;
            }
        }
    }
}

void BroadPhase::FindPairs(std::vector<Pair>& pairs) {
    pairs.clear();
    if (_stale || _items.size() > 2 * _laidFor) {
        Lay();
    }
    for (std::uint32_t i = 0; i < _items.size(); ++i) {
        if (_items[i].trigger && _items[i].where == Where::Grid) {
            Query(i, pairs);
        }
    }
    for (std::uint32_t i : _largeItems) {
        CompareLarge(i, pairs);
    }
}

// A pair met in several cells counts in the first cell the two share.
void BroadPhase::Query(std::uint32_t item, std::vector<Pair>& pairs) const {
    const Item& mine = _items[item];
    const Range& r = mine.range;
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) {
            for (std::uint32_t other : _cells[CellIndex(x, z)]) {
                const Item& theirs = _items[other];
                if (other == item || (theirs.trigger && other < item)) {
                    continue;
                }
                if (std::max(r.x0, theirs.range.x0) != x || std::max(r.z0, theirs.range.z0) != z) {
                    continue;
                }
                if (mine.box.Overlaps(theirs.box)) {
                    pairs.emplace_back(item, other);
                }
            }
        }
    }
}

void BroadPhase::CompareLarge(std::uint32_t item, std::vector<Pair>& pairs) const {
    const Item& mine = _items[item];
    for (std::uint32_t other = 0; other < _items.size(); ++other) {
        const Item& theirs = _items[other];
        if (other == item || theirs.where == Where::None || !(mine.trigger || theirs.trigger) ||
            (theirs.where == Where::Large && other < item)) {
            continue;
        }
        if (mine.box.Overlaps(theirs.box)) {
            pairs.emplace_back(item, other);
        }
    }
}

} // namespace engine
