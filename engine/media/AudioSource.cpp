#include "engine/media/AudioSource.h"

#include "engine/tween/PropertyTween.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
}

void AudioSource::Play() {
    if (!_clip.empty() && IsActiveAndEnabled()) {
        _isPlaying = true;
    }
}

void AudioSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

Tween& AudioSource::DOFade(float endVolume, float duration) {
    return TweenProperty(*this, &AudioSource::Volume, &AudioSource::SetVolume, endVolume, duration);
}

} // namespace engine
