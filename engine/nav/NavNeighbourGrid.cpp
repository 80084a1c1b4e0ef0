#include "engine/nav/NavNeighbourGrid.h"

#include <algorithm>
#include <bit>

namespace engine {

void NavNeighbourGrid::Add(int item, float x, float z) {
    _points.push_back({Cell(x), Cell(z), item});
}

// A counting sort by bucket, with about two buckets a point so that few cells share one.
void NavNeighbourGrid::Sort() {
    std::uint32_t count =
        std::bit_ceil(static_cast<std::uint32_t>(std::max<std::size_t>(_points.size(), 1) * 2));
    _mask = count - 1;
    _buckets.assign(count + 1, 0);
    for (const Point& p : _points) {
        ++_buckets[Bucket(p.cx, p.cz) + 1];
    }
    for (std::uint32_t b = 0; b < count; ++b) {
        _buckets[b + 1] += _buckets[b];
    }
    _sorted.resize(_points.size());
    std::vector<std::uint32_t>& next = _fill;
    next.assign(_buckets.begin(), _buckets.end() - 1);
    for (const Point& p : _points) {
        _sorted[next[Bucket(p.cx, p.cz)]++] = p;
    }
}

} // namespace engine
