#pragma once

#include "engine/core/Random.h"

#include <vector>

// Picks an index at random, each with a chance proportional to its weight, from one uniform draw.
class Probabilities {
  public:
    static int GenerateFullGroup(const std::vector<int>& coefficients, engine::Random& random);
    static int GenerateFullGroup(const std::vector<float>& coefficients, engine::Random& random);
    static std::vector<float> ConvertToProbabilities(const std::vector<int>& coefficients);
    static std::vector<float> ConvertToProbabilities(const std::vector<float>& coefficients);
    static int CalculateFullGroup(const std::vector<float>& probs, engine::Random& random);
    // The choice for a given draw in [0, 1]: the first index whose running sum reaches it, else the
    // last; -1 for an empty list.
    static int CalculateFullGroupAt(const std::vector<float>& probs, float draw);
};
