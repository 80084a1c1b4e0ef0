/*
 * Binds each listed sound effect as an instance of its own, labelled with the field it came from.
 */
#include "game/workplace/audio/AudioInstaller.h"

namespace Tessary::Audio {

void AudioInstaller::InstallBindings(engine::Container& container) {
    for (ResourceSoundEffect* effect : _effectsData) {
        container.BindInstance(effect, FieldPlace("_effectsData"));
    }
}

} // namespace Tessary::Audio
