/*
 * Tweens the zone's own transform to `_scaleValue` on entry and back on exit.
 */
#include "game/goods/zones/ScaleZone.h"

#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/goods/movement/Player.h"

void ScaleZone::Awake() {
    // Read once, before a trigger can start a tween, so leaving a half-grown zone still returns it
    // to its original size.
    _startScaleValue = GetTransform().LocalScale();
}

void ScaleZone::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<Player>()) {
        EnterZone();
        engine::DOScale(GetTransform(), _scaleValue, _durationToActivate);
    }
}

void ScaleZone::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<Player>()) {
        LeaveZone();
        engine::DOScale(GetTransform(), _startScaleValue, _durationToActivate);
    }
}
