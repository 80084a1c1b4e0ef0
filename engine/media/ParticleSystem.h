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

    void OnEnable() override;
    void OnDisable() override { _isPlaying = false; }

    template <class B> static void Describe(B& t) { t.Field("_playOnAwake", &ParticleSystem::_playOnAwake); }

  private:
    template <class F> void ForEach(bool withChildren, F&& f);

    bool _playOnAwake = true;
    bool _isPlaying = false;
};

} // namespace engine
