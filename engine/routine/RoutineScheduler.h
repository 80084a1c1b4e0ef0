#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Log;
class Time;

struct RoutineRun {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    Routine root;
    std::coroutine_handle<> leaf;
    bool ended = false;
    int executing = 0;
    // Called once when a step's exception ends the run.
    std::function<void()> onException;
};

// Owns every running routine of an engine and resumes them in the routine step of the frame:
// frame and condition waits first, then timed waits, each group in the order the waits were made.
class RoutineScheduler {
  public:
    RoutineScheduler(Time& time, Log& log) : _time(time), _log(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. Returns an empty handle when the owner is not active.
    RoutineHandle Start(Component& owner, Routine routine);
    // Ends a run. A run that is executing finishes its current step and never resumes.
    void Stop(RoutineHandle handle);
    bool IsAlive(RoutineHandle handle) const;
    // Tells the holder of a live run that an exception ended it; a stop or the owner's deactivation
    // never calls it.
    void OnException(RoutineHandle handle, std::function<void()> hook);
    void EndRunsOf(Component& owner);
    void ResumeWaits();
    std::size_t RunningCount() const { return _running; }

    void AddFrameWait(RoutineRun& run, std::function<bool()> condition);
    void AddTimedWait(RoutineRun& run, float seconds, bool real);
    // Logs the exception and ends the run, unless it had ended already.
    void EndByException(RoutineRun& run, std::exception_ptr error);

  private:
    struct FrameWait {
        std::uint32_t slot, generation;
        long madeInFrame;
        std::function<bool()> condition;
    };
    struct TimedWait {
        std::uint32_t slot, generation;
        long madeInFrame;
        float length;
        float elapsed;
        bool real;
    };

    RoutineRun* Find(std::uint32_t slot, std::uint32_t generation) const;
    RoutineRun& Allocate(Component& owner);
    void Resume(RoutineRun& run);
    void Free(RoutineRun& run);
    bool Holds(const FrameWait& wait, RoutineRun& run);
    void ResumeFrameWaits(long frame);
    void ResumeTimedWaits(long frame);
    void ReportException(RoutineRun& run, std::exception_ptr error);

    Time& _time;
    Log& _log;
    std::vector<std::unique_ptr<RoutineRun>> _runs;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<FrameWait> _frameWaits;
    std::vector<TimedWait> _timedWaits;
    std::size_t _running = 0;
};

} // namespace engine
