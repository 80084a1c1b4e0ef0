#include "engine/tween/TweenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void TweenManager::Start(std::unique_ptr<Tween> tween, TweenHandle* handle) {
    tween->_startFrame = _time.FrameCount();
    std::uint64_t id = _nextId++;
    if (handle) {
        handle->id = id;
    }
    _tweens.push_back({id, std::move(tween)});
}

FloatTween& TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                             float duration, const void* target, GameObject* owner) {
    return Add(std::make_unique<FloatTween>(std::move(getter), std::move(setter), endValue, duration, target,
                                            owner));
}

Tween* TweenManager::Find(TweenHandle handle) const {
    for (const auto& e : _tweens) {
        if (e.id == handle.id) {
            return e.tween.get();
        }
    }
    return nullptr;
}

bool TweenManager::IsActive(TweenHandle handle) const {
    Tween* t = Find(handle);
    return t && t->IsActive();
}

void TweenManager::Kill(TweenHandle handle) {
    if (Tween* t = Find(handle)) {
        t->_killed = true;
    }
}

int TweenManager::KillByTarget(const void* target) {
    int killed = 0;
    for (auto& e : _tweens) {
        if (e.tween->_target == target && e.tween->IsActive()) {
            e.tween->_killed = true;
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    for (auto& e : _tweens) {
        e.tween->_killed = true;
    }
}

void TweenManager::KillOfScene(const Scene& scene) {
    for (auto& e : _tweens) {
        GameObject* owner = e.tween->_owner;
        if (e.tween->IsActive() && owner && &owner->GetScene() == &scene) {
            e.tween->_killed = true;
        }
    }
}

void TweenManager::KillOfObject(const GameObject& object) {
    for (auto& e : _tweens) {
        if (e.tween->_owner == &object) {
            e.tween->_killed = true;
        }
    }
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const Entry& e) { return e.tween->IsActive(); }));
}

bool TweenManager::Guarded(const char* origin, const std::function<void()>& call) {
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

void TweenManager::Complete(Tween& tween) {
    if (tween._onComplete) {
        Guarded("tween completion callback", tween._onComplete);
    }
}

void TweenManager::Step() {
    long frame = _time.FrameCount();
    std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *_tweens[i].tween;
        if (!tween.IsActive() || tween._startFrame >= frame) {
            continue;
        }
        float dt = tween._realTime ? _time.UnscaledDeltaTime() : _time.DeltaTime();
        bool completed = false;
        // A getter or setter that throws ends its tween, which would throw again in every frame.
        if (!Guarded("tween update", [&] { completed = tween.Advance(dt); })) {
            tween._killed = true;
        } else if (completed) {
            Complete(tween);
        }
    }
    std::erase_if(_tweens, [](const Entry& e) { return !e.tween->IsActive(); });
}

} // namespace engine
