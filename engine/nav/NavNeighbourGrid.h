#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// Points of the ground plane sorted into square cells, laid anew whenever the points move, to find
// the points near a place: a query looks only into the cells its square reaches. The cells are
// hashed into buckets, so the grid needs no bounds.
class NavNeighbourGrid {
  public:
    explicit NavNeighbourGrid(float cellSize) : _inverseCellSize(1.0f / cellSize) {}

    void Clear() { _points.clear(); }
    void Add(int item, float x, float z);
    // Sorts the points added since Clear into their cells; queries see them from then on.
    void Sort();
    // Calls `visit` with each item whose point lies in a cell that the square of half-side `range`
    // around (x, z) reaches, once each; the caller tells the near ones by their distance.
    template <class F> void Query(float x, float z, float range, F&& visit) const {
        if (_buckets.empty()) {
            return;
        }
        int x0 = Cell(x - range);
        int x1 = Cell(x + range);
        int z0 = Cell(z - range);
        int z1 = Cell(z + range);
        for (int cz = z0; cz <= z1; ++cz) {
            for (int cx = x0; cx <= x1; ++cx) {
                std::uint32_t bucket = Bucket(cx, cz);
                for (std::uint32_t i = _buckets[bucket]; i < _buckets[bucket + 1]; ++i) {
                    const Point& p = _sorted[i];
                    if (p.cx == cx && p.cz == cz) {
                        visit(p.item);
                    }
                }
            }
        }
    }

  private:
    struct Point {
        int cx;
        int cz;
        int item;
    };

    int Cell(float v) const { return static_cast<int>(std::floor(v * _inverseCellSize)); }
    std::uint32_t Bucket(int cx, int cz) const {
        return ((static_cast<std::uint32_t>(cx) * 73856093u) ^ (static_cast<std::uint32_t>(cz) * 19349663u)) &
               _mask;
    }

    float _inverseCellSize;
    std::uint32_t _mask = 0;
    std::vector<Point> _points;
    std::vector<Point> _sorted;
    // Where each bucket's points begin in _sorted, and one past the last bucket's end.
    std::vector<std::uint32_t> _buckets;
    std::vector<std::uint32_t> _fill;
};

} // namespace engine
