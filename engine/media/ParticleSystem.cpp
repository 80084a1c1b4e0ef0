/*
 * Switches the playing flag on one effect or on those of its whole subtree through a shared
 * ForEach.
 */
#include "engine/media/ParticleSystem.h"

namespace engine {

template <class F> void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        f(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // Tested per effect, so a disabled child stays stopped while its siblings start.
        if (s.IsActiveAndEnabled()) {
            s._isPlaying = true;
        }
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s._isPlaying = false; });
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) {
        // Children are left to their own OnEnable and _playOnAwake.
        Play(false);
    }
}

} // namespace engine
