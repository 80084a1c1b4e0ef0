/*
 * Walks an agent to a target and polls on a timer whether it has arrived, measuring with heights
 * set to 0. A walk leads from MoveToTarget through the CheckArrival routine to
 * KeepPlaceAfterArrival, which raises the arrival event and then starts KeepPlace, whose routine
 * begins a new walk when the walker is pushed away. A target that is already near enough skips the
 * polling and is reported at once.
 */
#include "game/goods/movement/NPCMover.h"

#include "engine/tween/TransformTweens.h"

void NPCMover::Awake() {
    _normalSpeed = (_agent ? _agent->Speed() : 0.0f) * _startSpedCoef;
    _pathfindingWait = engine::WaitSeconds{_durationBetweenPathfinding};
    StopMove();
}

engine::Vector3 NPCMover::GroundPoint() const {
    engine::Vector3 p = GetTransform().Position();
    return {p.x, 0, p.z};
}

bool NPCMover::IsWithinStopDistance(engine::Vector3 from) const {
    return (_targetPoint - from).SqrMagnitude() < _stopDistance * _stopDistance;
}

void NPCMover::MoveToTarget() {
    _placeKeeping.Stop();
    ++_walks;
    if (_target) {
        engine::Vector3 t = _target->Position();
        _targetPoint = {t.x, 0, t.z};
        if (!IsWithinStopDistance(GroundPoint())) {
            BaseMover::MoveToTarget();
            SetAnimatorBool("IsIdle", false);
            // A walker made with no speed has no normal pace to compare with.
            if (_normalSpeed != 0 && _agent) {
                SetAnimatorFloat("moveSpeed", _agent->Speed() / _normalSpeed);
            }
            _arrivalCheck.Start();
            return;
        }
    }
    KeepPlaceAfterArrival();
}

// Reports the arrival; unless a handler sent the walker on, it then keeps its place.
void NPCMover::KeepPlaceAfterArrival() {
    int walk = ++_walks;
    InvokeGoalAchievingEvent();
    // A handler that calls MoveToTarget raises _walks, say from 5 to 6 while walk is still 5, so
    // this older arrival leaves the place keeping to the new walk.
    if (_target && walk == _walks) {
        _placeKeeping.Start();
    }
}

engine::Routine NPCMover::CheckArrival() {
    while (!IsWithinStopDistance(GroundPoint())) {
        co_await _pathfindingWait;
    }
    engine::Vector3 arrivedAt = GroundPoint();
    StopMove();
    KeepPlaceAfterArrival();
    co_await engine::NextFrame{};
    // A handler may have set a new target point by now; if it lies away from the place of arrival,
    // the idle pose set by StopMove is lifted.
    if (!IsWithinStopDistance(arrivedAt)) {
        SetAnimatorBool("IsIdle", false);
    }
}

engine::Routine NPCMover::KeepPlace() {
    for (;;) {
        co_await _pathfindingWait;
        if ((_targetPoint - GroundPoint()).SqrMagnitude() > PUSHED_OFF_DISTANCE * PUSHED_OFF_DISTANCE) {
            MoveToTarget();
            co_return;
        }
    }
}

void NPCMover::StopMove() {
    _arrivalCheck.Stop();
    BaseMover::StopMove();
    SetAnimatorBool("IsIdle", true);
    if (_target) {
        engine::DORotateQuaternion(GetTransform(), _target->Rotation(), _rotationDuration);
    }
}
