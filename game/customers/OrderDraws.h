#pragma once

#include "engine/core/Random.h"

// The random draws of an order: the generator asks for them here so a scene can replay a fixed
// sequence of them.
class OrderDraws {
  public:
    explicit OrderDraws(engine::Random& random) : _random(random) {}
    virtual ~OrderDraws() = default;

    // Number of lines, uniform in [1, maxExclusive).
    virtual int LineCount(int maxExclusive) { return _random.Range(1, maxExclusive); }
    // A point of the weight total, uniform in [0, total] with both ends included.
    virtual float Weight(float total) { return _random.Range(0.0f, total); }
    // Items of one line, uniform in [min, max] with both ends included.
    virtual int ItemCount(int min, int max) { return _random.RangeInclusive(min, max); }

  private:
    engine::Random& _random;
};
