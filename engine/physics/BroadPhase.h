#pragma once

#include "engine/physics/WorldShape.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Finds the pairs of boxes that overlap, at least one of each pair a trigger. Boxes go into a grid
// over the ground plane and only triggers look into it, so the cost grows with the number of boxes
// and the crowding around triggers, and plain colliders among themselves cost nothing. The grid is
// kept from one search to the next: a box that moves leaves and enters only the cells it changes.
// It is laid anew, its cells widened when the boxes lie far apart, when a box falls outside it or the
// boxes have doubled since; until then boxes beyond its edge share its border cells. Boxes over many
// cells are compared with every other box instead.
//
// Items are numbered 0..Count()-1, and a removal moves the last item into the removed one's number,
// so the numbers can follow a list that its owner keeps the same way.
class BroadPhase {
  public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    std::size_t Count() const { return _items.size(); }
    std::size_t TriggerCount() const { return _triggerCount; }
    // A new item, numbered Count(), that takes part once it has a box.
    void Add();
    void Set(std::uint32_t item, const Aabb& box, bool trigger);
    void RemoveSwap(std::uint32_t item);
    // `pairs` receives each overlapping pair once, in no particular order.
    void FindPairs(std::vector<Pair>& pairs);

  private:
    struct Range {
        int x0, z0, x1, z1;
        bool Empty() const { return x1 < x0; }
        bool operator==(const Range&) const = default;
    };
    // Where an item stands: nowhere until it has a finite box, then in the cells of its range or
    // among the large ones.
    enum class Where : std::uint8_t { None, Grid, Large };
    struct Item {
        Aabb box;
        Range range{0, 0, -1, -1};
        Where where = Where::None;
        bool finite = false;
        bool trigger = false;
    };

    void Lay();
    bool Inside(const Aabb& box) const;
    Range Cells(const Aabb& box) const;
    std::vector<std::uint32_t>& Cell(int x, int z) { return _cells[CellIndex(x, z)]; }
    std::size_t CellIndex(int x, int z) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(_depth) + static_cast<std::size_t>(z);
    }
    void Insert(std::uint32_t item);
    void Withdraw(std::uint32_t item);
    void Rename(std::uint32_t from, std::uint32_t to);
    void Query(std::uint32_t item, std::vector<Pair>& pairs) const;
    void CompareLarge(std::uint32_t item, std::vector<Pair>& pairs) const;

    float _originX = 0;
    float _originZ = 0;
    float _endX = 0;
    float _endZ = 0;
    float _inverseCell = 0;
    int _width = 0;
    int _depth = 0;
    // The grid is laid before the first search and whenever a box leaves it.
    bool _stale = true;
    std::size_t _laidFor = 0;
    std::size_t _triggerCount = 0;
    std::vector<Item> _items;
    std::vector<std::uint32_t> _largeItems;
    std::vector<std::vector<std::uint32_t>> _cells;
};

} // namespace engine
