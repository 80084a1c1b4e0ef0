/*
 * Adds up frame time on an owner component and then runs an action, once or repeatedly. Start
 * hands over to the wrapped coroutine object, which calls WaitTime afresh for a run; WaitTime
 * reports the time passed and ends in FinishTimer. The owner must be alive at Start, since the
 * engine is reached through it.
 */
#include "game/foundation/CoroutineWrapper/Timer.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace CoroutineWrapper {

Timer::Timer(engine::Component* owner, std::function<void()> actionOnEnd, float waitSeconds, bool withRepeat)
    : _waiterCoroutine(owner, [this] { return WaitTime(); }), _waitSeconds(waitSeconds),
      _withRepeat(withRepeat), _actionOnEnd(std::move(actionOnEnd)) {
}

void Timer::Start() {
    // A period that never passes time would restart inside its own start without end.
    if (Repeats() && !(_waitSeconds > 0)) {
        engine::Component* owner = _waiterCoroutine.Owner();
        owner->GetEngine().GetLog().Error("repeating timer on '" + owner->GetGameObject().Name() +
                                          "' refused: its period " + std::to_string(_waitSeconds) +
                                          " s is not positive");
        return;
    }
    _waiterCoroutine.Start();
}

engine::Routine Timer::WaitTime() {
    engine::Time& time = _waiterCoroutine.Owner()->GetEngine().GetTime();
    CurrentTime = 0;
    // The end falls on a whole frame: a wait of 0.5 s with frames of 0.2 s ends at 0.6 s, and a
    // repeat starts again from 0. A wait of 0 finishes without waiting for a frame.
    while (CurrentTime < _waitSeconds) {
        co_await engine::NextFrame{};
        CurrentTime += time.DeltaTime();
        UpdateTimeEvent.Raise(CurrentTime);
    }
    FinishTimer();
}

void Timer::FinishTimer() {
    if (_actionOnEnd) {
        _actionOnEnd();
    }
    _waiterCoroutine.Stop();
    if (_withRepeat) {
        _waiterCoroutine.Start();
    }
}

TimerWithProbability::TimerWithProbability(engine::Component* owner, std::function<void()> actionOnEnd,
                                           float waitSeconds, float probability)
    : Timer(owner, std::move(actionOnEnd), waitSeconds, false), _probability(probability) {
}

void TimerWithProbability::FinishTimer() {
    float r = _waiterCoroutine.Owner()->GetEngine().GetRandom().Value();
    // The base was built without repeat, so it runs the action and stops; the restart below
    // follows either way. With a probability of 0.25, a roll of 0.4 skips the action and a new
    // wait begins.
    if (_probability >= r) {
        Timer::FinishTimer();
    }
    _waiterCoroutine.Start();
}

} // namespace CoroutineWrapper
