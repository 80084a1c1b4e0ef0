/*
 * Hands a coin to a taker that enters its trigger, and widens that trigger when it meets a nav
 * mesh obstacle.
 */
#include "game/goods/objects/CarriedMoney.h"

#include "engine/nav/NavMeshVolume.h"

namespace {
// A coin that came to rest on an obstacle reaches the avatar from anywhere nearby.
constexpr float RADIUS_ON_OBSTACLE = 100;
} // namespace

void CarriedMoney::Awake() {
    BaseCarriedObject::Awake();
    if (_collider) {
        // Kept so that ResetTrigger can undo the widening on each spawn and despawn; otherwise a
        // reused coin would start with the reach of its last use.
        _radius = _collider->Radius();
    }
}

void CarriedMoney::OnSpawned(engine::IPool& pool) {
    BaseCarriedObject::OnSpawned(pool);
    ResetTrigger();
}

void CarriedMoney::OnDespawned() {
    BaseCarriedObject::OnDespawned();
    ResetTrigger();
}

void CarriedMoney::OnTriggerEnter(engine::Collider& other) {
    if (auto* taker = other.GetComponent<ICoinTaker>()) {
        _player = taker;
        taker->GatherCoin(*this);
    }
    if (_collider && other.GetComponent<engine::NavMeshObstacle>()) {
        _collider->SetRadius(RADIUS_ON_OBSTACLE);
    }
}

void CarriedMoney::ResetTrigger() {
    if (_collider) {
        _collider->SetRadius(_radius);
        _collider->SetEnabled(false);
    }
}
