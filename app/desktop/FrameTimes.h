#pragma once

#include <ostream>
#include <vector>

// Milliseconds that each frame's drawing took, summed up at the end for comparison between runs.
class FrameTimes {
  public:
    void Add(double milliseconds) { _samples.push_back(milliseconds); }
    // "draw ms per frame: mean M, p99 P (N frames)", or nothing before the first frame.
    void Report(std::ostream& out) const;

  private:
    std::vector<double> _samples;
};
