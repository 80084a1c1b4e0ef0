#pragma once

#include "engine/physics/WorldShape.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Finds the pairs of boxes that overlap, at least one of each pair a trigger. Boxes go into a grid
// over the ground plane and only triggers look into it, so the cost grows with the number of boxes
// and the crowding around triggers, and plain colliders among themselves cost nothing. The grid
// covers the boxes of the step; its cells widen when they are spread far apart, and boxes over
// many cells are compared with every other box instead.
class BroadPhase {
  public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    // `pairs` receives each overlapping pair once, in no particular order.
    void FindPairs(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& triggers,
                   std::vector<Pair>& pairs);

  private:
    struct Range {
        int x0, z0, x1, z1;
        bool Empty() const { return x1 < x0; }
    };
    struct Record {
        std::uint32_t item;
        std::int32_t next;
    };

    void Lay(const std::vector<Aabb>& bounds);
    Range Cells(const Aabb& box) const;
    void Insert(std::uint32_t item);
    void Query(std::uint32_t item, const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& triggers,
               std::vector<Pair>& pairs) const;
    void CompareLarge(std::uint32_t item, const std::vector<Aabb>& bounds,
                      const std::vector<std::uint8_t>& triggers, std::vector<Pair>& pairs) const;

    float _originX = 0;
    float _originZ = 0;
    float _inverseCell = 0;
    int _width = 0;
    int _depth = 0;
    std::vector<Range> _ranges;
    std::vector<std::uint8_t> _large;
    std::vector<std::uint32_t> _largeItems;
    std::vector<std::int32_t> _heads;
    std::vector<Record> _records;
};

} // namespace engine
