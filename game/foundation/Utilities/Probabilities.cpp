/*
 * Turns weights into shares of their sum, then walks a running total until it reaches a uniform
 * draw. Both GenerateFullGroup overloads end in CalculateFullGroup, which takes the draw and
 * passes it to CalculateFullGroupAt, where the choice depends on the arguments alone.
 */
#include "game/foundation/Utilities/Probabilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

bool SumsToOne(float sum) {
    // Float shares such as 0.1 seldom add up to exactly 1, so near 1 a gap of about a millionth
    // still passes.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(sum), 1.0f), std::numeric_limits<float>::min() * 8);
    return std::fabs(1 - sum) < tolerance;
}

} // namespace

int Probabilities::GenerateFullGroup(const std::vector<int>& coefficients, engine::Random& random) {
    return CalculateFullGroup(ConvertToProbabilities(coefficients), random);
}

int Probabilities::GenerateFullGroup(const std::vector<float>& coefficients, engine::Random& random) {
    const float sum = std::accumulate(coefficients.begin(), coefficients.end(), 0.0f);
    return CalculateFullGroup(SumsToOne(sum) ? coefficients : ConvertToProbabilities(coefficients), random);
}

std::vector<float> Probabilities::ConvertToProbabilities(const std::vector<int>& coefficients) {
    // A float sum keeps the division below from being an integer one: weights 1 and 3 give 0.25
    // and 0.75, not 0 and 0.
    const auto sum = static_cast<float>(std::accumulate(coefficients.begin(), coefficients.end(), 0));
    std::vector<float> probs;
    probs.reserve(coefficients.size());
    for (int weight : coefficients) {
        probs.push_back(static_cast<float>(weight) / sum);
    }
    return probs;
}

std::vector<float> Probabilities::ConvertToProbabilities(const std::vector<float>& coefficients) {
    const float sum = std::accumulate(coefficients.begin(), coefficients.end(), 0.0f);
    std::vector<float> probs;
    probs.reserve(coefficients.size());
    for (float weight : coefficients) {
        probs.push_back(weight / sum);
    }
    return probs;
}

int Probabilities::CalculateFullGroup(const std::vector<float>& probs, engine::Random& random) {
    return CalculateFullGroupAt(probs, random.Value());
}

int Probabilities::CalculateFullGroupAt(const std::vector<float>& probs, float draw) {
    float runningSum = 0;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        runningSum += probs[i];
        // With shares 0.25 and 0.75, a draw of 0.25 gives index 0 and a draw of 0.3 gives index 1.
        if (draw <= runningSum) {
            return static_cast<int>(i);
        }
    }
    // Rounding can leave the total just below a draw near 1; the last index then takes it.
    return static_cast<int>(probs.size()) - 1;
}
