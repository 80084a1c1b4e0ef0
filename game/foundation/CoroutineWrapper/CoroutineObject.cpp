#include "game/foundation/CoroutineWrapper/CoroutineObject.h"

#include "engine/core/Component.h"
#include "engine/routine/RoutineScheduler.h"

#include <utility>

namespace CoroutineWrapper {

void CoroutineObject::Start() {
    Stop();
    if (!_owner->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    std::uint64_t run = ++_run;
    engine::RoutineHandle handle = _owner->StartRoutine(Process(run));
    // The first step ran inside the start: the run may have ended there, or started a newer run.
    if (run == _run && handle.IsAlive()) {
        _coroutine = handle;
        handle.scheduler->OnException(handle, [this, run] { Ended(run); });
    }
}

// Through the handle, not the owner: the owner may be gone by the time its holder is.
void CoroutineObject::Stop() {
    if (_coroutine) {
        std::exchange(_coroutine, {}).Stop();
    }
}

engine::Routine CoroutineObject::Process(std::uint64_t run) {
    co_await _routine();
    Ended(run);
}

void CoroutineObject::Ended(std::uint64_t run) {
    if (run == _run) {
        _coroutine = {};
    }
}

} // namespace CoroutineWrapper
