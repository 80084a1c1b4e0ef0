/*
 * Applies the stored music setting to one audio source at construction, then follows the settings
 * switch, fading the volume to 1 or 0 on a toggle.
 */
#include "game/foundation/Audio/MusicTurner.h"

#include "engine/core/Engine.h"

#include <stdexcept>

namespace Audio {

void MusicTurner::Construct() {
    if (!_source || !_segment) {
        throw std::runtime_error("MusicTurner on '" + GetGameObject().Name() + "': field " +
                                 (_source ? "_segment" : "_source") + " is empty");
    }
    _segment->ToggledEvent.Subscribe(this, &MusicTurner::OnToggle);
    // A missing key counts as on; a stored value other than 1 starts the source silent.
    ForceToggle(GetEngine().Prefs().GetInt(MUSIC_KEY, 1) == 1);
}

void MusicTurner::ForceToggle(bool state) {
    FadeTo(state, 0);
}

void MusicTurner::OnToggle(bool state) {
    FadeTo(state, _duration);
}

void MusicTurner::FadeTo(bool state, float duration) {
    _source->DOFade(state ? 1.0f : 0.0f, duration);
}

void MusicTurner::OnDestroy() {
    if (_segment) {
        _segment->ToggledEvent.Unsubscribe(this, &MusicTurner::OnToggle);
    }
}

} // namespace Audio
