#pragma once

#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Log;
class Scene;
class Time;

struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs the tweens of an engine in the order they were started.
class TweenManager {
  public:
    TweenManager(Time& time, Log& log) : _time(time), _log(log) {}

    template <class T> T& Add(std::unique_ptr<T> tween, TweenHandle* handle = nullptr) {
        T& added = *tween;
        Start(std::move(tween), handle);
        return added;
    }
    FloatTween& To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                   float duration, const void* target = nullptr, GameObject* owner = nullptr);

    bool IsActive(TweenHandle handle) const;
    void Kill(TweenHandle handle);
    // Kills every tween of this target; returns how many.
    int KillByTarget(const void* target);
    void KillAll();
    // Kills, without callbacks, the tweens whose target object belongs to the scene.
    void KillOfScene(const Scene& scene);
    // Kills, without callbacks, the tweens of an object that is being freed.
    void KillOfObject(const GameObject& object);
    std::size_t ActiveCount() const;

    void Step();

  private:
    struct Entry {
        std::uint64_t id;
        std::unique_ptr<Tween> tween;
    };

    void Start(std::unique_ptr<Tween> tween, TweenHandle* handle);
    Tween* Find(TweenHandle handle) const;
    // Runs a callback of the game; what it throws is logged. False when it threw.
    bool Guarded(const char* origin, const std::function<void()>& call);
    void Complete(Tween& tween);

    Time& _time;
    Log& _log;
    std::vector<Entry> _tweens;
    std::uint64_t _nextId = 1;
};

} // namespace engine
