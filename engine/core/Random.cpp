/*
 * Maps raw generator output to floats, integers and points; every method shares the one state, so
 * the number and order of draws decide what later calls return.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

float Random::Value() {
    constexpr double MAX = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(_generator()) / MAX);
}

float Random::RangeAt(float min, float max, float unit) {
    if (unit >= 1) {
        return max;
    }
    return std::clamp(min + (max - min) * unit, std::min(min, max), std::max(min, max));
}

int Random::Draw(std::int64_t min, std::int64_t maxExclusive) {
    if (maxExclusive <= min) {
        return static_cast<int>(min);
    }
    // The bound is inclusive, hence the - 1: the full int range spans 4294967296 values and its
    // last offset, 4294967295, just fits 32 bits.
    std::uniform_int_distribution<std::uint32_t> dist(0, static_cast<std::uint32_t>(maxExclusive - min - 1));
    return static_cast<int>(min + dist(_generator));
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2 * PI);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125
    // gives radius 0.5.
    return OnUnitSphere() * std::cbrt(Value());
}

} // namespace engine
