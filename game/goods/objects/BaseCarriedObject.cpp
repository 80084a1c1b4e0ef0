#include "game/goods/objects/BaseCarriedObject.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

void BaseCarriedObject::Awake() {
    _localScale = GetTransform().LocalScale();
    _initCost = _cost;
}

void BaseCarriedObject::OnSpawned(engine::IPool& pool) {
    _currentCountPerUnit = _countPerUnit;
    GetTransform().SetLocalScale(_localScale);
    _pool = &pool;
    _cost = _initCost;
}

void BaseCarriedObject::OnDespawned() {
    KillTweens();
    _pool = nullptr;
    GetGameObject().SetActive(false);
    _cost = _initCost;
    DespawnedEvent(*this);
}

void BaseCarriedObject::Place() {
    GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

bool BaseCarriedObject::ReturnToPool() {
    if (!_pool) {
        return false;
    }
    _pool->Despawn(*this);
    return true;
}

void BaseCarriedObject::StartLandingTimer(float seconds, std::function<void()> onEnd) {
    StartRoutine(Land(seconds, std::move(onEnd)));
}

// The wait and its action live in the routine itself, so nothing it touches can be freed under it.
engine::Routine BaseCarriedObject::Land(float seconds, std::function<void()> onEnd) {
    // Like a one-shot timer, a flight that takes no time lands inside the push.
    if (seconds > 0) {
        co_await engine::WaitSeconds{seconds};
    }
    onEnd();
}

void BaseCarriedObject::KillTweens() {
    GetEngine().Tweens().KillByTarget(&GetTransform());
}
