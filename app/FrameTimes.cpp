/*
 * Sorts a copy of the samples, so that the recorded ones keep their order, and takes both figures
 * from it.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numeric>

void FrameTimes::Report(std::ostream& out) const {
    if (_samples.empty()) {
        return;
    }
    std::vector<double> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    // Nearest rank, made zero-based: 150 frames give ceil(148.5) - 1 = 148, and a single frame
    // gives 0.
    auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size()))) - 1;
    out << std::fixed << std::setprecision(4) << _label << ": mean " << mean << ", p99 " << sorted[rank]
        << " (" << sorted.size() << " frames)\n";
}
