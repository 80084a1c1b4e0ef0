#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/media/ParticleSystem.h"
#include "game/foundation/Indicator/BaseIndicator.h"

#include <vector>

namespace Indicator {

// Shows the state by particle effects, whose objects are hidden while it is off.
class ParticlesIndicator : public BaseIndicator {
  public:
    void Play() override;
    void Stop() override;

    static void Describe(engine::TypeBuilder<ParticlesIndicator>& t) {
        t.Field("_particles", &ParticlesIndicator::_particles);
    }

  private:
    std::vector<engine::ParticleSystem*> _particles;
};

} // namespace Indicator
