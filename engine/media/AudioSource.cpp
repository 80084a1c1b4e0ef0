#include "engine/media/AudioSource.h"

#include "engine/media/AudioPlayback.h"
#include "engine/tween/PropertyTween.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
}

void AudioSource::Play() {
    if (_clip.empty() || !IsActiveAndEnabled()) {
        return;
    }
    _isPlaying = true;
    if (AudioPlayback* playback = GetEngine().FindModule<AudioPlayback>()) {
        playback->StartedEvent.Raise(*this);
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
