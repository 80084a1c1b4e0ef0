#include "game/foundation/CoroutineWrapper/CoroutineObject.h"

#include "engine/core/Component.h"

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
    }
}

void CoroutineObject::Stop() {
    if (_coroutine) {
        _owner->StopRoutine(_coroutine);
        _coroutine = {};
    }
}

engine::Routine CoroutineObject::Process(std::uint64_t run) {
    co_await _routine();
    if (run == _run) {
        _coroutine = {};
    }
}

} // namespace CoroutineWrapper
