#pragma once

#include "engine/core/Random.h"

// The random draws of a customer spawner: it asks for them here so a scene can replay fixed ones.
class SpawnDraws {
  public:
    explicit SpawnDraws(engine::Random& random) : _random(random) {}
    virtual ~SpawnDraws() = default;

    // Compared with the spawn probability: uniform in [0, 1], both ends included.
    virtual float Chance() { return _random.Value(); }
    // The index of an exit among `count`: uniform in [0, count - 1), or 0 with one exit.
    virtual int Exit(int count) { return _random.Range(0, count - 1); }

  private:
    engine::Random& _random;
};
