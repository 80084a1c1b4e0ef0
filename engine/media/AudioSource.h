#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <string>
#include <utility>

namespace engine {

// A sound source: its clip (by name), volume and mute, and whether it plays. It plays only while
// enabled on an active object, from its activation on if it plays on awake; clips loop until
// stopped. Headless, only this state is kept; the desktop player sounds it, hearing each Play
// through the engine's AudioPlayback module.
class AudioSource : public Component {
  public:
    const std::string& Clip() const { return _clip; }
    void SetClip(std::string clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool IsPlaying() const { return _isPlaying; }

    // From the start of the clip; nothing without a clip.
    void Play();
    void Stop() { _isPlaying = false; }
    // Its target is this source.
    Tween& DOFade(float endVolume, float duration);

    void OnEnable() override;
    void OnDisable() override { _isPlaying = false; }

    template <class B> static void Describe(B& t) {
        t.Field("_clip", &AudioSource::_clip)
            .Field("_volume", &AudioSource::_volume)
            .Field("_mute", &AudioSource::_mute)
            .Field("_playOnAwake", &AudioSource::_playOnAwake);
    }

  private:
    std::string _clip;
    float _volume = 1;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _isPlaying = false;
};

} // namespace engine
