/*
 * Gives hired workers their shared movement, carrying and event steps. Awake validates the worker
 * and subscribes it to its gatherer, whose events begin and end a delivery. BeginDelivery closes
 * the signals and marks the worker busy; ResumeWork and GoToWaitPoint undo both. An arrival
 * handler belongs to one stage and must be unhooked before the next stage's walk, since a walk can
 * report arrival before it returns.
 */
#include "game/staff/BaseWorkerAI.h"

#include "engine/core/Engine.h"

#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/Storage.h"
#include "game/staff/StorageWithPath.h"

void BaseWorkerAI::UpgradeSpeed(float speedValue) {
    if (engine::NavMeshAgent* agent = _mover->Agent()) {
        agent->SetSpeed(speedValue);
    }
}

float BaseWorkerAI::CurrentSpeed() const {
    engine::NavMeshAgent* agent = _mover ? _mover->Agent() : nullptr;
    return agent ? agent->Speed() : 0;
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
    // WireEvents dereferences the mover and the gatherer, so they are checked first; Validate is
    // virtual, so a derived class's rules apply here too.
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

engine::Event<>& BaseWorkerAI::Arrival() const {
    return _mover->GoalAchievingEvent;
}

void BaseWorkerAI::WalkTo(engine::Transform* target) {
    _mover->SetTarget(target);
    _mover->MoveToTarget();
}

void BaseWorkerAI::ResumeWork() {
    GoingToTrashcan = false;
    TurnOnEvents();
    // Cleared before SelectStorage, because an assistant ignores that call while busy.
    _isBusy = false;
    SelectStorage();
}

void BaseWorkerAI::ServeStoragesOf(const StorageWithPath& entry) {
    _gatherer->AddStorage(*entry.GetStorage());
    if (entry.ResourceStorage()) {
        _gatherer->AddStorage(*entry.ResourceStorage());
    }
}

void BaseWorkerAI::PrepareFetch(StorageWithPath& entry, ConsumableType good) {
    entry.ResetPointIndex();
    _gatherer->SetConsumableType(good);
    // Besides giving the count, CalculateNeededCount adds the gatherer to the resource storage's
    // targeted assistants, if there is such a storage.
    _gatherer->SetNeededCount(CalculateNeededCount(entry.ResourceStorage()));
    // Several way points make a loop, where each arrival starts the next walk; otherwise no such
    // handler is hooked and the gatherer gets the resource storage's machine, if any.
    if (entry.WayPoints().size() > 1) {
        _gatherer->SetFabric(nullptr);
        Hook(Arrival(), this, &BaseWorkerAI::ChangePosition);
    } else {
        _gatherer->SetFabric(entry.ResourceStorage() ? entry.ResourceStorage()->Fabric() : nullptr);
    }
}

// A point within the walker's stop distance reports arrival at once, inside the walk that asked
// for it. A loop whose every point lies that close would send the worker on forever without
// returning, so once a whole round arrived at once the worker stays put and says why.
void BaseWorkerAI::ChangePosition() {
    StorageWithPath* path = CurrentPath();
    // The counter is the nesting depth of these calls. With three points it reaches 4 in the fifth
    // nested call, which ends the loop; a walk that takes time returns first, and the counter
    // falls back to 0.
    if (_instantArrivals > path->WayPoints().size()) {
        Unhook(Arrival(), this, &BaseWorkerAI::ChangePosition);
        GetEngine().GetLog().Warning("worker " + engine::Quoted(GetGameObject().Name()) +
                                     " stops walking a loop whose points all lie within its stop distance");
        return;
    }
    ++_instantArrivals;
    WalkTo(path->GetCurrentPoint());
    --_instantArrivals;
}

void BaseWorkerAI::BeginDelivery() {
    TurnOffEvents();
    _isBusy = true;
    GoingToTrashcan = false;
    Unhook(Arrival(), this, &BaseWorkerAI::ChangePosition);
}

void BaseWorkerAI::GoToTrashcan() {
    GoingToTrashcan = true;
    Unhook(Arrival(), this, &BaseWorkerAI::GoToTrashcan);
    _isBusy = true;
    _gatherer->SetConsumableType(ConsumableType::Null);
    TurnOffEvents();
    WalkTo(_trashcanThrowPoint);
}

void BaseWorkerAI::OnPutLastItem() {
    Unhook(Arrival(), this, &BaseWorkerAI::OnPutLastItem);
    GoToWaitPoint();
    GoingToTrashcan = false;
}

void BaseWorkerAI::GoToWaitPoint() {
    GoingToTrashcan = false;
    Unhook(Arrival(), this, &BaseWorkerAI::GoToWaitPoint);
    TurnOnEvents();
    _isBusy = false;
    WalkTo(_waitPoint);
}

int BaseWorkerAI::CalculateNeededCount(Storage* resourceStorage) {
    if (resourceStorage) {
        resourceStorage->AddTargetedAssistant(*_gatherer);
    }
    // The full capacity is asked for, whatever the stack already holds.
    return _gatherer->Stack().MaxSize();
}
