/*
 * Tracks whether a source is playing and ends one-shot sounds by counting unscaled time. Play
 * takes the clip's length once, so a later SetClip or SetLength does not alter the running count.
 */
#include "engine/media/AudioSource.h"

#include "engine/media/AudioClips.h"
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
    _startFrame = GetEngine().GetTime().FrameCount();
    _playedFor = 0;
    _length = GetEngine().Module<AudioClips>().Length(_clip);
    // Raised last, so listeners see the playback state already set.
    if (AudioPlayback* playback = GetEngine().FindModule<AudioPlayback>()) {
        playback->StartedEvent.Raise(*this);
    }
}

void AudioSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

// Sounds play in real time: a paused or slowed game does not stretch them.
void AudioSource::Update() {
    // Looping adds no played time; if looping is turned off midway, the count resumes from where
    // it stood.
    if (!_isPlaying || _loop) {
        return;
    }
    const Time& time = GetEngine().GetTime();
    // The starting frame's delta covers time before the sound began.
    if (time.FrameCount() != _startFrame) {
        _playedFor += time.UnscaledDeltaTime();
    }
    if (_playedFor >= _length) {
        _isPlaying = false;
    }
}

Tween& AudioSource::DOFade(float endVolume, float duration) {
    return TweenProperty(*this, &AudioSource::Volume, &AudioSource::SetVolume, endVolume, duration);
}

} // namespace engine
