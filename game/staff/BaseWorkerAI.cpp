#include "game/staff/BaseWorkerAI.h"

#include "game/goods/AssistantGatherer.h"
#include "game/goods/NPCMover.h"
#include "game/goods/storages/Storage.h"

void BaseWorkerAI::UpgradeSpeed(float speedValue) {
    if (engine::NavMeshAgent* agent = _mover->Agent()) {
        agent->SetSpeed(speedValue);
    }
}

void BaseWorkerAI::UpgradeCapacity(int capacityValue) {
    _gatherer->Stack().UpgradeCapacity(capacityValue);
}

std::optional<FieldFault> BaseWorkerAI::Validate() const {
    if (!_mover) {
        return FieldFault{"_mover", "is empty"};
    }
    if (!_gatherer) {
        return FieldFault{"_gatherer", "is empty"};
    }
    return std::nullopt;
}

void BaseWorkerAI::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    WireEvents();
}

void BaseWorkerAI::WireEvents() {
    _mover->GoalAchievingEvent.Subscribe<BaseMover>(_mover, &BaseMover::StopMove);
    _gatherer->GatherLastItemEvent.Subscribe(this, &BaseWorkerAI::GoToLoadPoint);
    _gatherer->PutLastItemEvent.Subscribe(this, &BaseWorkerAI::OnPutLastItem);
    _gatherer->PutNotLastItemEvent.Subscribe(this, &BaseWorkerAI::OnPutNotLastItem);
}

void BaseWorkerAI::WalkTo(engine::Transform* target) {
    _mover->SetTarget(target);
    _mover->MoveToTarget();
}

void BaseWorkerAI::GoToTrashcan() {
    GoingToTrashcan = true;
    _mover->GoalAchievingEvent.Unsubscribe(this, &BaseWorkerAI::GoToTrashcan);
    _isBusy = true;
    _gatherer->SetConsumableType(ConsumableType::Null);
    TurnOffEvents();
    WalkTo(_trashcanThrowPoint);
}

void BaseWorkerAI::OnPutLastItem() {
    _mover->GoalAchievingEvent.Unsubscribe(this, &BaseWorkerAI::OnPutLastItem);
    GoToWaitPoint();
    GoingToTrashcan = false;
}

void BaseWorkerAI::GoToWaitPoint() {
    GoingToTrashcan = false;
    _mover->GoalAchievingEvent.Unsubscribe(this, &BaseWorkerAI::GoToWaitPoint);
    TurnOnEvents();
    _isBusy = false;
    WalkTo(_waitPoint);
}

int BaseWorkerAI::CalculateNeededCount(Storage* resourceStorage) {
    if (resourceStorage) {
        resourceStorage->AddTargetedAssistant(*_gatherer);
    }
    return _gatherer->Stack().MaxSize();
}
