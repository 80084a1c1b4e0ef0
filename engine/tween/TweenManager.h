#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Log;
class Scene;
class Time;

// Runs the tweens of an engine in the order they were started. Each is stored once, when it
// starts; a frame allocates nothing.
class TweenManager {
  public:
    TweenManager(Time& time, Log& log) : _time(time), _log(log) {}

    template <class T> T& Add(std::unique_ptr<T> tween, TweenHandle* handle = nullptr) {
        T& added = *tween;
        Start(std::move(tween));
        if (handle) {
            *handle = added.Handle();
        }
        return added;
    }
    // A value tween, killed with its owner object (its destroy, its scene's teardown) and by its
    // target, which may be null.
    FloatTween& To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                   float duration, const void* target, GameObject& owner);
    // An empty sequence, started now, killed with its owner object as with the objects of its tweens.
    Sequence& CreateSequence(GameObject& owner);

    // The tween or sequence while it is active, else null.
    Tween* Find(TweenHandle handle) const;
    bool IsActive(TweenHandle handle) const { return Find(handle) != nullptr; }
    void Kill(TweenHandle handle);
    // Plays an active tween again from its start, counting from the next frame; a kept tween that
    // completed plays again too. Start values taken at its first update are kept.
    void Restart(TweenHandle handle);
    // Kills every tween of this target; returns how many.
    int KillByTarget(const void* target);
    void KillAll();
    // Kills, without callbacks, the tweens whose target object belongs to the scene.
    void KillOfScene(const Scene& scene);
    // Kills, without callbacks, the tweens of an object that is being freed.
    void KillOfObject(const GameObject& object);
    std::size_t ActiveCount() const;

    void Step();

    // For kinds that refuse a value and say so.
    Log& GetLog() { return _log; }

  private:
    friend class Sequence;

    struct Entry {
        std::uint64_t id;
        // Empty once a sequence took the tween.
        std::unique_ptr<Tween> tween;
    };

    void Start(std::unique_ptr<Tween> tween);
    // Hands a tween that has not run yet over to a sequence.
    std::unique_ptr<Tween> Release(Tween& tween);
    // Runs a callback of the game; what it throws is logged. False when it threw.
    template <class F> bool Guarded(const char* origin, F&& call);
    void RunCallback(const std::function<void()>& callback);
    void KillTiedTo(const std::function<bool(const GameObject&)>& test);

    Time& _time;
    Log& _log;
    std::vector<Entry> _tweens;
    std::uint64_t _nextId = 1;
};

} // namespace engine
