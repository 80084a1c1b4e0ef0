/*
 * Steers a navigation agent towards a target and stops it, doing nothing when the agent is missing
 * or off the mesh.
 */
#include "game/goods/movement/BaseMover.h"

void BaseMover::MoveToTarget(engine::Transform* target) {
    SetTarget(target);
    MoveToTarget();
}

void BaseMover::MoveToTarget() {
    if (_agent && _target && _agent->IsOnNavMesh()) {
        _agent->SetIsStopped(false);
        // The position is taken once, so a target that moves needs another call.
        _agent->SetDestination(_target->Position());
    }
}

void BaseMover::StopMove() {
    if (_agent && _agent->IsActiveAndEnabled() && _agent->IsOnNavMesh()) {
        // Drops the speed at once instead of leaving the agent to brake.
        _agent->SetVelocity(engine::Vector3::Zero());
        _agent->SetIsStopped(true);
    }
}

void BaseMover::InvokeGoalAchievingEvent() {
    GoalAchievingEvent.Raise();
}

// A walker without an animator still walks.
void BaseMover::SetAnimatorBool(const char* name, bool value) const {
    if (engine::Animator* animator = Animator()) {
        animator->SetBool(name, value);
    }
}

void BaseMover::SetAnimatorFloat(const char* name, float value) const {
    if (engine::Animator* animator = Animator()) {
        animator->SetFloat(name, value);
    }
}
