#pragma once

#include "engine/core/Event.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"

#include <functional>

namespace CoroutineWrapper {

// A one-shot or repeating countdown in scaled game time, run on an owner component.
class Timer {
  public:
    Timer(engine::Component* owner, std::function<void()> actionOnEnd, float waitSeconds,
          bool withRepeat = false);
    virtual ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Raised every frame of a running wait with the elapsed time.
    engine::Event<float> UpdateTimeEvent;
    float CurrentTime = 0;

    void Start();
    void Stop() { _waiterCoroutine.Stop(); }
    bool IsProcessing() const { return _waiterCoroutine.IsProcessing(); }
    bool IsAlive() const { return _waiterCoroutine.IsAlive(); }

  protected:
    virtual void FinishTimer();
    // A timer that starts its next period by itself.
    virtual bool Repeats() const { return _withRepeat; }

    CoroutineObject _waiterCoroutine;
    float _waitSeconds;
    bool _withRepeat;
    std::function<void()> _actionOnEnd;

  private:
    engine::Routine WaitTime();
};

// A periodic timer whose action runs, at the end of each period, with the given chance.
class TimerWithProbability : public Timer {
  public:
    TimerWithProbability(engine::Component* owner, std::function<void()> actionOnEnd, float waitSeconds,
                         float probability);

  protected:
    void FinishTimer() override;
    bool Repeats() const override { return true; }

  private:
    float _probability;
};

} // namespace CoroutineWrapper
