#include "game/foundation/Indicator/ParticlesIndicator.h"

namespace Indicator {

// All objects change first: an effect below another's object plays only once that object is shown.
void ParticlesIndicator::Play() {
    for (engine::ParticleSystem* particles : _particles) {
        if (particles) {
            particles->GetGameObject().SetActive(true);
        }
    }
    for (engine::ParticleSystem* particles : _particles) {
        if (particles) {
            particles->Play();
        }
    }
}

void ParticlesIndicator::Stop() {
    for (engine::ParticleSystem* particles : _particles) {
        if (particles) {
            particles->GetGameObject().SetActive(false);
        }
    }
    for (engine::ParticleSystem* particles : _particles) {
        if (particles) {
            particles->Stop();
        }
    }
}

} // namespace Indicator
