#pragma once

#include "engine/core/Component.h"

namespace engine {

// A particle effect: whether it emits. It plays on an object active in the hierarchy only, starts
// when its object is activated if it plays on awake, and stops when deactivated. Playing one that
// plays already goes on with it. Headless, only this state is kept.
class ParticleSystem : public Component {
  public:
    // With children: the effects on the objects below too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return _isPlaying; }
    // Seconds one emission cycle of the main module lasts.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

    void OnEnable() override;
    void OnDisable() override { _isPlaying = false; }

    template <class B> static void Describe(B& t) {
        t.Field("_playOnAwake", &ParticleSystem::_playOnAwake).Field("_duration", &ParticleSystem::_duration);
    }

  private:
    template <class F> void ForEach(bool withChildren, F&& f);

    bool _playOnAwake = true;
    float _duration = 5;
    bool _isPlaying = false;
};

} // namespace engine
