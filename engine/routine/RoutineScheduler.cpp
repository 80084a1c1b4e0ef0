/*
 * Owns the runs of routines and resumes them when their waits are over. Start places a routine in
 * a slot and runs its first step at once; later steps come from ResumeWaits, which walks the frame
 * waits and then the timed ones. Waits and handles name a run by slot and generation, so those of
 * a finished run no longer match once its slot is freed. Ending a run only marks it while it is
 * executing, and Free follows when its last resume has returned.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& run : _runs) {
        if (run && run->root.Valid()) {
            // Marked ended and emptied of its root first, so a handle used by a destructor inside
            // the frame already reads as not alive.
            run->ended = true;
            Routine dying = std::move(run->root);
        }
    }
}

RoutineRun* RoutineScheduler::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _runs.size()) {
        return nullptr;
    }
    RoutineRun* run = _runs[slot].get();
    // The generation tells a reused slot from the run the caller meant; an empty root means the
    // slot is free.
    return run->generation == generation && run->root.Valid() ? run : nullptr;
}

RoutineRun& RoutineScheduler::Allocate(Component& owner) {
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_runs.size());
        // A separate heap object per run keeps the pointers held by promises good when `_runs`
        // grows, as when a routine starts another.
        _runs.push_back(std::make_unique<RoutineRun>());
        _runs.back()->slot = slot;
        _runs.back()->scheduler = this;
    }
    RoutineRun& run = *_runs[slot];
    run.owner = &owner;
    run.ended = false;
    run.executing = 0;
    run.onException = nullptr;
    owner._routineSlots.push_back(slot);
    ++_running;
    return run;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid() || owner.IsGone() || !owner.GetGameObject().ActiveInHierarchy()) {
        return {};
    }
    RoutineRun& run = Allocate(owner);
    run.root = std::move(routine);
    run.root.GetHandle().promise().run = &run;
    run.leaf = run.root.GetHandle();
    // Taken before the first step, which may finish the run and raise the generation; the caller
    // then gets a handle that reads as not alive.
    RoutineHandle handle{this, run.slot, run.generation};
    Resume(run);
    return handle;
}

void RoutineScheduler::Resume(RoutineRun& run) {
    // Counts the resumes on the stack. A routine that stops itself is only marked ended, because
    // destroying its frame while it runs would be undefined behaviour.
    ++run.executing;
    run.leaf.resume();
    --run.executing;
    if (run.ended && run.executing == 0) {
        Free(run);
    }
}

void RoutineScheduler::Free(RoutineRun& run) {
    auto& slots = run.owner->_routineSlots;
    slots.erase(std::remove(slots.begin(), slots.end(), run.slot), slots.end());
    ++run.generation;
    run.owner = nullptr;
    run.onException = nullptr;
    --_running;
    _freeSlots.push_back(run.slot);
    // Destroying the frames may run destructors that start or stop other routines; the slot is
    // already free by then.
    Routine dying = std::move(run.root);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineRun* run = Find(handle.slot, handle.generation);
    if (!run || run->ended) {
        return;
    }
    run->ended = true;
    if (run->executing == 0) {
        Free(*run);
    }
}

bool RoutineScheduler::IsAlive(RoutineHandle handle) const {
    RoutineRun* run = Find(handle.slot, handle.generation);
    return run && !run->ended;
}

void RoutineScheduler::OnException(RoutineHandle handle, std::function<void()> hook) {
    RoutineRun* run = Find(handle.slot, handle.generation);
    if (run && !run->ended) {
        run->onException = std::move(hook);
    }
}

void RoutineScheduler::EndRunsOf(Component& owner) {
    // A copy, since Stop can reach Free, which erases from the owner's list.
    std::vector<std::uint32_t> slots = owner._routineSlots;
    for (std::uint32_t slot : slots) {
        Stop({this, slot, _runs[slot]->generation});
    }
}

void RoutineScheduler::AddFrameWait(RoutineRun& run, std::function<bool()> condition) {
    if (!run.ended) {
        // The frame number keeps the wait from being met in the frame that made it.
        _frameWaits.push_back({run.slot, run.generation, _time.FrameCount(), std::move(condition)});
    }
}

void RoutineScheduler::AddTimedWait(RoutineRun& run, float seconds, bool real) {
    if (!run.ended) {
        _timedWaits.push_back({run.slot, run.generation, _time.FrameCount(), seconds, 0.0f, real});
    }
}

void RoutineScheduler::ReportException(RoutineRun& run, std::exception_ptr error) {
    std::string message = ExceptionMessage(error);
    std::string origin =
        "routine of " + run.owner->TypeName() + " on '" + run.owner->GetGameObject().Name() + "'";
    _log.Exception(message, origin);
}

void RoutineScheduler::EndByException(RoutineRun& run, std::exception_ptr error) {
    // Reported even if the run was already stopped, and while the owner needed for the message is
    // still set.
    ReportException(run, error);
    if (run.ended) {
        return;
    }
    // Set before the hook runs, so the hook sees the run as not alive and a Stop from it does
    // nothing.
    run.ended = true;
    std::function<void()> hook = std::exchange(run.onException, nullptr);
    if (hook) {
        hook();
    }
}

void RoutineScheduler::ResumeWaits() {
    long frame = _time.FrameCount();
    // A timed wait made by a routine resumed here carries this frame's number, so the second pass
    // keeps it without adding time.
    ResumeFrameWaits(frame);
    ResumeTimedWaits(frame);
}

// A condition that throws ends its run as a throwing step would.
bool RoutineScheduler::Holds(const FrameWait& wait, RoutineRun& run) {
    try {
        return !wait.condition || wait.condition();
    } catch (...) {
        EndByException(run, std::current_exception());
        // The run is suspended at its wait, so no Resume is there to free it afterwards.
        if (run.executing == 0) {
            Free(run);
        }
        return false;
    }
}

void RoutineScheduler::ResumeFrameWaits(long frame) {
    std::vector<FrameWait> waits;
    // Routines resumed below add new waits to the member, which must not be the vector being
    // walked.
    waits.swap(_frameWaits);
    std::vector<FrameWait> kept;
    for (auto& wait : waits) {
        RoutineRun* run = Find(wait.slot, wait.generation);
        if (!run || run->ended) {
            continue;
        }
        if (wait.madeInFrame >= frame || !Holds(wait, *run)) {
            // Asked again because the condition may have thrown or stopped its own run, which
            // leaves `run` out of date.
            if (IsAlive({this, wait.slot, wait.generation})) {
                kept.push_back(std::move(wait));
            }
            continue;
        }
        Resume(*run);
    }
    // Waits made while resuming come after the older ones still waiting.
    kept.insert(kept.end(), std::make_move_iterator(_frameWaits.begin()),
                std::make_move_iterator(_frameWaits.end()));
    _frameWaits.swap(kept);
}

void RoutineScheduler::ResumeTimedWaits(long frame) {
    std::vector<TimedWait> waits;
    waits.swap(_timedWaits);
    std::vector<TimedWait> kept;
    for (auto& wait : waits) {
        RoutineRun* run = Find(wait.slot, wait.generation);
        if (!run || run->ended) {
            continue;
        }
        if (wait.madeInFrame < frame) {
            // Time counts from the frame after the wait was made. A wait of 0.5 made in frame 10,
            // at 0.2 a frame, reaches 0.2, 0.4 and 0.6, and resumes in frame 13.
            wait.elapsed += wait.real ? _time.UnscaledDeltaTime() : _time.DeltaTime();
            if (wait.elapsed >= wait.length) {
                Resume(*run);
                continue;
            }
        }
        kept.push_back(wait);
    }
    // Adds the waits made during the loop, which the swap below would otherwise lose.
    kept.insert(kept.end(), _timedWaits.begin(), _timedWaits.end());
    _timedWaits.swap(kept);
}

} // namespace engine
