/*
 * Opens and closes a lid by the set of throwing carriers in its trigger. Entering and leaving only
 * change the list of colliders; `Rotate` compares it with `_isOpen` and starts a turn when the two
 * disagree.
 */
#include "game/goods/trash/TrashcanAnimation.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/goods/gatherers/GathererMarkers.h"

#include <algorithm>

void TrashcanAnimation::Awake() {
    if (_target) {
        _target->SetLocalRotation(engine::Quaternion::Euler(_startRot));
    }
    _colliders.clear();
}

void TrashcanAnimation::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<ITrashcanThrowing>()) {
        _colliders.push_back(&other);
        Rotate();
    }
}

void TrashcanAnimation::OnTriggerExit(engine::Collider& other) {
    // A collider that was not listed on entry is not found here, so its leaving changes nothing.
    auto found = std::find(_colliders.begin(), _colliders.end(), &other);
    if (found != _colliders.end()) {
        _colliders.erase(found);
        Rotate();
    }
}

// With two carriers inside, the second to enter starts no new turn, and the lid closes only when
// the last one leaves.
void TrashcanAnimation::Rotate() {
    if (!_colliders.empty() && !_isOpen) {
        _isOpen = true;
        TurnTo(_startRot + _valueRot);
    } else if (_colliders.empty() && _isOpen) {
        _isOpen = false;
        TurnTo(_startRot);
    }
}

void TrashcanAnimation::TurnTo(engine::Vector3 euler) {
    if (!_target) {
        return;
    }
    // The running turn is ended first, or two tweens would pull the lid to different angles.
    GetEngine().Tweens().KillByTarget(_target);
    engine::Tween& turn = engine::DOLocalRotate(*_target, euler, _duration);
    // A lid set up without a curve turns with the default ease.
    if (!_curve.Keys().empty()) {
        turn.SetEase(_curve);
    }
}
