#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineRun;

// A frame-driven routine: a C++20 coroutine that a component starts and the engine resumes after
// its waits. Awaiting another Routine runs it nested: its first step runs at once and the caller
// resumes in the same step when it ends.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineRun* run = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle GetHandle() const { return _handle; }

    // Nested run.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle _handle;
};

// Refers to one run of a routine; reads as not alive once that run has ended or was stopped.
struct RoutineHandle {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsAlive() const;
    // Needs only the engine, not the owner: a holder may outlive the component its run was on.
    void Stop() const;
    explicit operator bool() const { return scheduler != nullptr; }
    bool operator==(const RoutineHandle&) const = default;
};

// Waits. None of them resumes before the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes once the summed frame times after the wait was made reach `seconds`: scaled game time,
// or unscaled time when `real` is set.
struct WaitSeconds {
    float seconds;
    bool real = false;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitSeconds WaitRealSeconds(float seconds) {
    return WaitSeconds{seconds, true};
}

// Resumes in the first routine step, from the next frame on, at which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace engine
