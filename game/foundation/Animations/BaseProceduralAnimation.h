#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"

// Base of the small effects built from tweens at run time. Callers play and stop them and wait for
// the finish event.
class BaseProceduralAnimation : public engine::Component {
  public:
    engine::Event<> FinishAnimEvent;

    engine::TweenHandle AnimationSequence() const { return _animationSequence; }
    bool InProcess() const { return _inProcess; }
    void SetInProcess(bool inProcess) { _inProcess = inProcess; }

    // The creation step: plays at once when it plays by itself.
    void Awake() override;
    // Without a kind of its own, an animation has finished as soon as it is played.
    virtual void Play();
    // Kills the tweens of its own transform and its sequence.
    virtual void Stop();
    virtual void InvokeFinishEvent();
    // Starts a new, empty sequence in place of the last one.
    virtual void SetUp();
    // Kills only what this animation started on its own transform and its sequence: the tweens of
    // other objects, and of objects kept across loads, go on.
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.Field("_autoPlay", &BaseProceduralAnimation::_autoPlay)
            .Field("_inProcess", &BaseProceduralAnimation::_inProcess);
    }

  protected:
    BaseProceduralAnimation() = default;

    engine::Sequence& NewSequence();
    // The sequence of the last set-up while it runs, else null.
    engine::Sequence* CurrentSequence() const;
    // Writes an error naming the object and the field when a reference the animation needs is
    // missing; true when it is there.
    bool Require(const void* reference, const char* field) const;

    bool _autoPlay = false;
    engine::TweenHandle _animationSequence;
    bool _inProcess = false;

  private:
    void KillOwnTweens();
};
