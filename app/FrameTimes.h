#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Milliseconds that each frame (its drawing, or its steps) took, summed up at the end for comparison
// between runs.
class FrameTimes {
  public:
    explicit FrameTimes(std::string label) : _label(std::move(label)) {}
    void Add(double milliseconds) { _samples.push_back(milliseconds); }
    // "<label>: mean M, p99 P (N frames)", or nothing before the first frame.
    void Report(std::ostream& out) const;

  private:
    std::string _label;
    std::vector<double> _samples;
};
