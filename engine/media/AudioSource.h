#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <string>
#include <utility>

namespace engine {

// A sound source: its clip (by name), volume and mute, and whether it plays. It plays only while
// enabled on an active object, from its activation on if it plays on awake. A looping source plays
// until stopped; a one-shot source stops by itself once its clip's length (AudioClips) has passed in
// real time, counted from the frame after the one it started in. Headless, only this state is kept; the
// desktop player sounds it, hearing each Play through the engine's AudioPlayback module.
class AudioSource : public Component {
  public:
    const std::string& Clip() const { return _clip; }
    void SetClip(std::string clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool IsPlaying() const { return _isPlaying; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // From the start of the clip; nothing without a clip.
    void Play();
    void Stop() { _isPlaying = false; }
    // Its target is this source.
    Tween& DOFade(float endVolume, float duration);

    void OnEnable() override;
    void OnDisable() override { _isPlaying = false; }
    void Update() override;

    template <class B> static void Describe(B& t) {
        t.Field("_clip", &AudioSource::_clip)
            .Field("_volume", &AudioSource::_volume)
            .Field("_mute", &AudioSource::_mute)
            .Field("_playOnAwake", &AudioSource::_playOnAwake)
            .Field("_loop", &AudioSource::_loop);
    }

  private:
    std::string _clip;
    float _volume = 1;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _loop = true;
    bool _isPlaying = false;
    // The frame the clip started in, the real time it has sounded since, and how long it lasts.
    long _startFrame = 0;
    float _playedFor = 0;
    float _length = 0;
};

} // namespace engine
