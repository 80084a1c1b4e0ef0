/*
 * Ties coroutine frames to the scheduler's run. Each promise points to its run, whose leaf is the
 * innermost frame, the one to resume next. Awaiting a Routine makes the child the leaf and starts
 * it; its end hands the leaf back to the caller. The wait types only register with the scheduler
 * and leave the frame suspended.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineRun* run = p.run;
    // A run that was stopped or threw must not continue into its caller. The noop coroutine
    // returns control to whoever resumed the run, and the scheduler frees it there.
    if (p.continuation && run && !run->ended) {
        run->leaf = p.continuation;
        return p.continuation;
    }
    if (run && !p.continuation) {
        run->ended = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The coroutine still goes on to final_suspend after this, which relies on `ended` being set
    // by now.
    if (run) {
        run->scheduler->EndByException(*run, std::current_exception());
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineRun* run = parent.promise().run;
    promise_type& child = _handle.promise();
    child.run = run;
    child.continuation = parent;
    run->leaf = _handle;
    return _handle;
}

bool RoutineHandle::IsAlive() const {
    return scheduler && scheduler->IsAlive(*this);
}

void RoutineHandle::Stop() const {
    if (scheduler) {
        scheduler->Stop(*this);
    }
}

void NextFrame::await_suspend(Routine::Handle h) {
    RoutineRun* run = h.promise().run;
    run->scheduler->AddFrameWait(*run, {});
}

void WaitSeconds::await_suspend(Routine::Handle h) {
    RoutineRun* run = h.promise().run;
    run->scheduler->AddTimedWait(*run, seconds, real);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineRun* run = h.promise().run;
    run->scheduler->AddFrameWait(*run, std::move(condition));
}

} // namespace engine
