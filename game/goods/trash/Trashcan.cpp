/*
 * Takes goods from carriers one at a time and flies them into the can. Each stay in the trigger
 * tries to start `Put`, which `_isReady` holds back until the pause after the last item is over.
 * `PutWithDespawn` lists the item as in flight and starts its landing timer, and either `Land` or
 * `Clear` takes it off the list and returns it to its pool.
 */
#include "game/goods/trash/Trashcan.h"

#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/objects/BaseCarriedObject.h"

#include <algorithm>

namespace {
// Below this the item counts as turned (tilted in a stack, or a paper with a random yaw).
constexpr float UNTURNED_DOT = 0.999999f;
} // namespace

void Trashcan::Awake() {
    _offsetBetweenPut = std::make_unique<CoroutineWrapper::CoroutineObject>(this, [this] { return Put(); });
}

void Trashcan::OnEnable() {
    // A pause cut short when the can was disabled could leave this false, and nothing could be
    // thrown in again.
    _isReady = true;
}

void Trashcan::OnDisable() {
    Clear();
}

void Trashcan::OnTriggerEnter(engine::Collider& other) {
    if (auto* player = other.GetComponent<PlayerGatherer>()) {
        _target = player;
        ArrivedGatherer.Raise();
    }
}

void Trashcan::OnTriggerStay(engine::Collider& other) {
    if (auto* player = other.GetComponent<PlayerGatherer>()) {
        Throw(*player);
    }
    if (auto* assistant = other.GetComponent<AssistantGatherer>()) {
        Throw(*assistant);
    }
}

void Trashcan::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<PlayerGatherer>()) {
        LeavedGatherer.Raise();
    }
}

void Trashcan::Throw(BaseGatherer& thrower) {
    _target = &thrower;
    StartPut();
}

void Trashcan::StartPut() {
    if (_isReady && _offsetBetweenPut) {
        _offsetBetweenPut->Start();
    }
}

engine::Routine Trashcan::Put() {
    BaseCarriedObject* item = _target ? _target->PutEndObject() : nullptr;
    // Empty hands end the routine with `_isReady` still true, so the next stay in the trigger may
    // try again.
    if (!item) {
        co_return;
    }
    _isReady = false;
    PutWithDespawn(*item);
    // Without an offset there is no wait, and the can is ready again at once.
    if (_timeOffset > 0) {
        co_await engine::WaitSeconds{_timeOffset};
    }
    _isReady = true;
}

void Trashcan::PutWithDespawn(BaseCarriedObject& item) {
    engine::Transform& flying = item.GetTransform();
    engine::Vector3 landing = _endPoint ? _endPoint->Position() : GetTransform().Position();
    // An unturned quaternion has w = 1 and w is the cosine of half the angle, so a turn of about
    // 0.16 degrees is already enough for the offset.
    if (flying.Rotation().w <= UNTURNED_DOT) {
        landing = landing + _offsetForRotatedObjects;
    }
    flying.SetParent(_endPoint ? _endPoint : &GetTransform());
    engine::DOScale(flying, _scaleInside, _arriveTime);
    _arrived = &item;
    // Remembered until it lands, so a can put away meanwhile still gives it back to its pool.
    _prevCarrieds.push_back(&item);
    // The timer can outlast the can, so the lifetime token is checked before the can is touched.
    item.StartLandingTimer(_arriveTime, [this, alive = Lifetime(), &item] {
        if (!alive.expired()) {
            Land(item);
        }
    });
    engine::DOJump(flying, landing, _jumpPower, 1, _arriveTime);
}

void Trashcan::Land(BaseCarriedObject& item) {
    auto found = std::find(_prevCarrieds.begin(), _prevCarrieds.end(), &item);
    // `Clear` may have returned the item already; without this check a late timer would return it
    // a second time.
    if (found == _prevCarrieds.end()) {
        return;
    }
    // Taken off the list before the event, so a listener that calls `Clear` does not return this
    // item too.
    _prevCarrieds.erase(found);
    PutedItemEvent.Raise();
    item.ReturnToPool();
}

void Trashcan::Clear() {
    std::vector<BaseCarriedObject*> rest;
    // The member list is emptied before any item is returned, so nothing reached from here finds
    // these items still in flight.
    rest.swap(_prevCarrieds);
    for (BaseCarriedObject* item : rest) {
        item->ReturnToPool();
    }
}
