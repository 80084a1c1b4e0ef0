#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

// The engine's one seeded generator; everything drawn from it is reproducible from the seed.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : _generator(seed) {}

    void Seed(std::uint32_t seed) { _generator.seed(seed); }
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max) { return RangeAt(min, max, Value()); }
    // The point `unit` (in [0, 1]) of the way from min to max: exactly max at 1, and never beyond
    // either end, where min + (max - min) need not round back to max.
    static float RangeAt(float min, float max, float unit);
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max) { return Draw(min, max); }
    // Uniform in [min, max], the range [min, max + 1) without overflow at the top of int.
    int RangeInclusive(int min, int max) { return Draw(min, static_cast<std::int64_t>(max) + 1); }
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

  private:
    int Draw(std::int64_t min, std::int64_t maxExclusive);

    std::mt19937 _generator;
};

} // namespace engine
