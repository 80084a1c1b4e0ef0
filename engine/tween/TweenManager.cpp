/*
 * Holds tweens in a list sorted by id and advances them once per Step. Start stamps each tween
 * with an id and the current frame, and the kill methods only set a flag, so nothing leaves the
 * list until the sweep at the end of Step. Handles are resolved by binary search on the id, which
 * relies on appending and sweeping keeping the order. A Tween reference is therefore good only
 * until the sweep that drops it, while a handle can be asked at any time.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void TweenManager::Start(std::unique_ptr<Tween> tween) {
    tween->_manager = this;
    // Ids begin at 1 and are not reused, so a handle to a dropped tween finds nothing rather than
    // a newer one.
    tween->_id = _nextId++;
    tween->_startFrame = _time.FrameCount();
    _tweens.push_back({tween->_id, std::move(tween)});
}

FloatTween& TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                             float duration, const void* target, GameObject& owner) {
    return Add(std::make_unique<FloatTween>(std::move(getter), std::move(setter), endValue, duration, target,
                                            owner));
}

Sequence& TweenManager::CreateSequence(GameObject& owner) {
    return Add(std::make_unique<Sequence>(owner));
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    // Searched from the back, where the most recently started tweens sit.
    auto held = std::find_if(_tweens.rbegin(), _tweens.rend(),
                             [&](const Entry& e) { return e.tween.get() == &tween; });
    if (held == _tweens.rend() || tween._begun || !tween.IsActive()) {
        throw std::logic_error("a sequence takes only tweens of its own manager that have not run yet");
    }
    // The entry stays behind with its id and an empty pointer. Erasing it here would shift the
    // indexes of a Step in progress; its sweep removes the entry later.
    return std::move(held->tween);
}

// Ids grow in start order, which is the order of the list.
Tween* TweenManager::Find(TweenHandle handle) const {
    auto at = std::lower_bound(_tweens.begin(), _tweens.end(), handle.id,
                               [](const Entry& e, std::uint64_t id) { return e.id < id; });
    if (at == _tweens.end() || at->id != handle.id || !at->tween || !at->tween->IsActive()) {
        return nullptr;
    }
    return at->tween.get();
}

void TweenManager::Kill(TweenHandle handle) {
    if (Tween* t = Find(handle)) {
        // Only marked, so a callback can kill the very tween that is running it without freeing it
        // mid-call.
        t->_killed = true;
    }
}

void TweenManager::Restart(TweenHandle handle) {
    if (Tween* t = Find(handle)) {
        t->Rewind();
        // Stamped with this frame, so Step passes over it until the next one, just like a new
        // tween.
        t->_startFrame = _time.FrameCount();
    }
}

int TweenManager::KillByTarget(const void* target) {
    int killed = 0;
    for (auto& e : _tweens) {
        if (e.tween && e.tween->IsActive() && e.tween->_target == target) {
            e.tween->_killed = true;
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    for (auto& e : _tweens) {
        if (e.tween) {
            e.tween->_killed = true;
        }
    }
}

// Only active tweens are asked: a killed one may name an object that is gone.
void TweenManager::KillTiedTo(const std::function<bool(const GameObject&)>& test) {
    for (auto& e : _tweens) {
        if (e.tween && e.tween->IsActive() && e.tween->IsTiedTo(test)) {
            e.tween->_killed = true;
        }
    }
}

void TweenManager::KillOfScene(const Scene& scene) {
    KillTiedTo([&scene](const GameObject& o) { return &o.GetScene() == &scene; });
}

void TweenManager::KillOfObject(const GameObject& object) {
    KillTiedTo([&object](const GameObject& o) { return &o == &object; });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        _tweens.begin(), _tweens.end(), [](const Entry& e) { return e.tween && e.tween->IsActive(); }));
}

template <class F> bool TweenManager::Guarded(const char* origin, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        _log.Exception(e.what(), origin);
    } catch (...) {
        _log.Exception("unknown exception", origin);
    }
    return false;
}

void TweenManager::RunCallback(const std::function<void()>& callback) {
    if (callback) {
        // A copy: the callback may replace itself, and a kept tween needs it again after a restart.
        std::function<void()> call = callback;
        Guarded("tween completion callback", call);
    }
}

void TweenManager::Step() {
    long frame = _time.FrameCount();
    float scaled = _time.DeltaTime();
    float unscaled = _time.UnscaledDeltaTime();
    // The count is taken once and entries are reached by index, because a callback may start
    // tweens and make the vector reallocate. Those new tweens lie past the count and wait for the
    // next Step.
    for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
        Tween* tween = _tweens[i].tween.get();
        // A tween started in frame 10 has a start frame of 10, so it is skipped in frame 10 and
        // first advances in frame 11 with that frame's delta.
        if (!tween || tween->_killed || tween->_complete || tween->_startFrame >= frame) {
            continue;
        }
        bool completed = false;
        // A value that throws ends its tween, which would throw again in every frame.
        if (!Guarded("tween update",
                     [&] { completed = tween->Advance(tween->_realTime ? unscaled : scaled); })) {
            // The update itself may have killed the tween, for example from its setter; then the
            // completion callback is not run.
            tween->_killed = true;
        } else if (completed && !tween->_killed) {
            RunCallback(tween->_onComplete);
        }
    }
    // Swept after the loop, so a completion callback has already had its chance to restart its
    // tween.
    std::erase_if(_tweens, [](const Entry& e) { return !e.tween || !e.tween->IsActive(); });
}

} // namespace engine
