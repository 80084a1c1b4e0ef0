#pragma once

namespace engine {
class ParticleSystem;
}

namespace Tessary::Bonus {

// The boost a worker gets back from the toilet: it speeds the machine up for the length of its
// effect.
class IHappyBonus {
  public:
    virtual void Prepare() = 0;
    // Its main duration is the length of happy work.
    virtual engine::ParticleSystem* Effects() const = 0;
    virtual float Modifier() const = 0;

  protected:
    ~IHappyBonus() = default;
};

} // namespace Tessary::Bonus
