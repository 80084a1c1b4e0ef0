/*
 * Sets the volume of a list of sources to 1 or 0 whenever the settings switch reports a toggle.
 */
#include "game/foundation/Audio/SoundsTurner.h"

#include <stdexcept>

namespace Audio {

void SoundsTurner::Construct() {
    if (!_segment) {
        throw std::runtime_error("SoundsTurner on '" + GetGameObject().Name() + "': field _segment is empty");
    }
    _segment->ToggledEvent.Subscribe(this, &SoundsTurner::OnToggle);
}

void SoundsTurner::OnToggle(bool state) {
    for (engine::AudioSource* source : _sources) {
        // Empty entries are skipped, whereas an empty _segment makes Construct throw.
        if (source) {
            source->SetVolume(state ? 1.0f : 0.0f);
        }
    }
}

void SoundsTurner::OnDestroy() {
    if (_segment) {
        _segment->ToggledEvent.Unsubscribe(this, &SoundsTurner::OnToggle);
    }
}

} // namespace Audio
