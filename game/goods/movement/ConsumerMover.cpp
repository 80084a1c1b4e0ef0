/*
 * Walks to the target while a routine checks the distance at intervals; MoveToTarget starts the
 * routine and StopMove ends it.
 */
#include "game/goods/movement/ConsumerMover.h"

namespace {

constexpr float ARRIVAL_MARGIN = 0.01f;

} // namespace

void ConsumerMover::MoveToTarget() {
    BaseMover::MoveToTarget();
    SetAnimatorBool("IsIdle", false);
    _arrivalCheck.Start();
}

void ConsumerMover::StopMove() {
    _arrivalCheck.Stop();
    BaseMover::StopMove();
    SetAnimatorBool("IsIdle", true);
}

engine::Routine ConsumerMover::CheckArrival() {
    for (;;) {
        // With a stopping distance of 0.5, being 0.505 away counts as arrived. The event repeats
        // at each check within range until StopMove.
        if (_target && _agent &&
            engine::Vector3::Distance(GetTransform().Position(), _target->Position()) <=
                _agent->StoppingDistance() + ARRIVAL_MARGIN) {
            GoalAchievingEvent.Raise();
        }
        co_await engine::WaitSeconds{_durationBetweenPathfinding};
    }
}
