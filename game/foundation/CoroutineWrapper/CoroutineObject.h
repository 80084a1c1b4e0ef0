#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>

namespace engine {
class Component;
}

namespace CoroutineWrapper {

// A restartable handle on a routine that runs on an owner component: every start begins the
// routine from its first step.
class BaseCoroutineObject {
  public:
    BaseCoroutineObject(engine::Component* owner, std::function<engine::Routine()> routine)
        : _owner(owner), _routine(std::move(routine)) {}
    virtual ~BaseCoroutineObject() = default;
    BaseCoroutineObject(const BaseCoroutineObject&) = delete;
    BaseCoroutineObject& operator=(const BaseCoroutineObject&) = delete;

    virtual void Dispose() { Stop(); }
    virtual void Start() = 0;
    virtual void Stop() = 0;

    engine::Component* Owner() const { return _owner; }
    // The run in progress; still set after the owner's object was deactivated, until the next
    // start or stop.
    engine::RoutineHandle Coroutine() const { return _coroutine; }
    bool IsProcessing() const { return static_cast<bool>(_coroutine); }
    // The run still goes on: false once it ended, also when deactivation ended it.
    bool IsAlive() const { return _coroutine.IsAlive(); }

  protected:
    engine::Component* _owner;
    std::function<engine::Routine()> _routine;
    engine::RoutineHandle _coroutine;
};

class CoroutineObject : public BaseCoroutineObject {
  public:
    using BaseCoroutineObject::BaseCoroutineObject;

    void Start() override;
    void Stop() override;

  private:
    engine::Routine Process(std::uint64_t run);

    // Tells a run's end apart from the end of a later run that replaced it.
    std::uint64_t _run = 0;
};

} // namespace CoroutineWrapper
