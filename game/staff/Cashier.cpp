#include "game/staff/Cashier.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/customers/OrderLoader.h"
#include "game/goods/NPCMover.h"

std::optional<FieldFault> Cashier::Validate() const {
    if (_withGathering) {
        return FieldFault{"_withGathering", "a cashier can only stand at its serving point: set it to false"};
    }
    if (!_standingWaitPoint) {
        return FieldFault{"_standingWaitPoint", "is empty: the cashier has nowhere to stand"};
    }
    return BaseWorkerAI::Validate();
}

void Cashier::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    Mover().GoalAchievingEvent.Subscribe<BaseMover>(&Mover(), &BaseMover::StopMove);
}

void Cashier::Start() {
    SetWaitPoint(_standingWaitPoint);
    _currentStorage = _storagesWithPath.empty() ? nullptr : &_storagesWithPath.front();
    Mover().GoalAchievingEvent.Subscribe(this, &Cashier::TurnToWaitPoint);
    WalkTo(WaitPoint());
}

void Cashier::GoToLoadPoint() {
    if (_currentStorage) {
        WalkTo(_currentStorage->LoadPoint());
    }
}

// The walker's own halt turns it at its pace; a cashier squares up to its counter at once.
void Cashier::TurnToWaitPoint() {
    engine::Transform& self = GetTransform();
    GetEngine().Tweens().KillByTarget(&self);
    engine::DORotateQuaternion(self, WaitPoint()->Rotation(), TURN_DURATION);
}
