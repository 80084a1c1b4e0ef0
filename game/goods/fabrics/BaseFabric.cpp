/*
 * Runs a machine's production as a repeating routine. StartProduce leads through Restart and
 * StartCycle into Produce, which checks the storages, raises the arrival events, waits, raises
 * ProduceEvent, waits again, hands over on AfterProduceEvent and then restarts itself. Subscribers
 * do the real work on these events: they call TakeArrival, which keeps the taken items in
 * _arrivals, and PushProduct for the result. Stopping or disabling the machine clears _isActive
 * and returns the kept items to their pools.
 */
#include "game/goods/fabrics/BaseFabric.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/registries/AvailableConsumables.h"
#include "game/goods/storages/BaseStorage.h"

#include <cmath>
#include <string>

bool BaseFabric::IsWorkable() const {
    if (_isBlocked) {
        return false;
    }
    // A machine without inputs has always something to work on.
    if (_inputStorageInfos.empty()) {
        return true;
    }
    // Only the first input is looked at, and one unit is enough. An input that needs 3 and holds 1
    // gives true here, while Produce would still stop on HasEnoughInputs.
    const BaseStorage* first = _inputStorageInfos.front().InputStorage();
    return first && !first->IsEmpty();
}

void BaseFabric::UpgradeCapacity(int capacityValue) {
    if (_outputStorage) {
        _outputStorage->UpgradeCapacity(capacityValue);
    }
    for (const InputStorageInfo& input : _inputStorageInfos) {
        if (input.InputStorage()) {
            input.InputStorage()->UpgradeCapacity(capacityValue);
        }
    }
    // More room may end the condition that stopped the machine, so a start is tried; a running or
    // blocked one ignores it.
    StartProduce();
}

engine::Transform& BaseFabric::EndPosition() const {
    if (!_inputStorageInfos.empty() && _inputStorageInfos.front().EndPosition()) {
        return *_inputStorageInfos.front().EndPosition();
    }
    return GetTransform();
}

void BaseFabric::SetIsBlocked(bool value) {
    _isBlocked = value;
    if (value) {
        BlockedEvent.Raise();
    }
}

void BaseFabric::Awake() {
    _isReady = true;
    _arriveWaiter = engine::WaitSeconds{_recourcesArrivalTime};
    _produceWaiter = engine::WaitSeconds{_produceTime};
}

void BaseFabric::Start() {
    CreatedEvent.Raise();
    Build();
}

void BaseFabric::Build() {
    if (_allAvailableConsumables && _outputStorage) {
        _allAvailableConsumables->AddConsumable(_outputStorage->GetConsumableType());
    }
}

void BaseFabric::StartProduce() {
    if (_isActive || _isBlocked) {
        return;
    }
    Restart();
    ActivatedEvent.Raise();
}

namespace {

bool SpeedAccepted(const engine::Component& machine, float value, const char* what) {
    // The value becomes part of a divisor in ApplySpeed, so zero must not pass. NaN fails the
    // comparison, and infinity fails isfinite.
    if (value > 0 && std::isfinite(value)) {
        return true;
    }
    machine.GetEngine().GetLog().Warning("machine '" + machine.GetGameObject().Name() + "': " + what + " " +
                                         std::to_string(value) + " refused, it must be above 0");
    return false;
}

} // namespace

void BaseFabric::UpgradeSpeed(float speedValue) {
    if (SpeedAccepted(*this, speedValue, "speed")) {
        _speed = speedValue;
        ApplySpeed();
    }
}

void BaseFabric::SetBonusFactor(float factor) {
    if (SpeedAccepted(*this, factor, "bonus factor")) {
        _bonusFactor = factor;
        ApplySpeed();
    }
}

void BaseFabric::ApplySpeed() {
    const float speed = EffectiveSpeed();
    // Despite its name this is the production wait in seconds. With a base of 12, a speed of 2 and
    // a bonus of 1.5, the effective speed is 3 and the wait is 4.
    _currentSpeed = _produceTime / speed;
    _arriveWaiter = engine::WaitSeconds{_recourcesArrivalTime / speed};
    _produceWaiter = engine::WaitSeconds{_currentSpeed};
}

void BaseFabric::Restart() {
    _isReady = true;
    // A run ended by a switch-off of the object leaves its handle set: only a live run counts.
    if (_produceCoroutine.IsAlive()) {
        _isActive = true;
        return;
    }
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Produce ends by calling Restart, so this event is raised for each new cycle, even one whose
    // checks then fail. ActivatedEvent comes from StartProduce alone.
    StartedEvent.Raise();
    StartCycle();
}

void BaseFabric::StartCycle() {
    // On an inactive object no routine can start, and a machine marked active would ignore starts.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Set before Start: if the routine reached a failed check right there, StopProduce would clear
    // the flag, and setting it afterwards would leave a stopped machine marked active.
    _isActive = true;
    _produceCoroutine.Start();
}

// The cycle ends with the object, and its items go back to their pools; the machine is no longer at
// work, so the next start runs it again.
void BaseFabric::OnDisable() {
    _isActive = false;
    ReturnArrivals();
}

void BaseFabric::StopProduce() {
    // The state is cleared before the event, so a listener that calls StartProduce is not turned
    // away by _isActive.
    ForceStop();
    StopedEvent.Raise();
}

void BaseFabric::ForceStop() {
    _isReady = false;
    _isActive = false;
    _produceCoroutine.Stop();
    ReturnArrivals();
}

void BaseFabric::Activate() {
    // The modifier replaces the graded speed and does not multiply it: a grade of 1.5 with a
    // modifier of 2 runs at 2, and Deactivate brings back 1.5.
    _speedBeforeBonus = _speed;
    UpgradeSpeed(_speedModifier);
}

void BaseFabric::Deactivate() {
    UpgradeSpeed(_speedBeforeBonus);
}

bool BaseFabric::HasEnoughInputs() const {
    for (const InputStorageInfo& input : _inputStorageInfos) {
        // A missing storage counts as a shortage, while a machine without inputs passes.
        if (!input.InputStorage() || input.InputStorage()->Count() < input.RecourcesAmountFromInput()) {
            return false;
        }
    }
    return true;
}

bool BaseFabric::OutputIsFull() const {
    return !_outputStorage || _outputStorage->IsFull();
}

engine::Routine BaseFabric::Produce() {
    if (!HasEnoughInputs() || OutputIsFull()) {
        StopProduce();
        co_return;
    }
    _isReady = false;
    for (std::size_t i = 0; i < _inputStorageInfos.size(); ++i) {
        for (int unit = 0; unit < _inputStorageInfos[i].RecourcesAmountFromInput(); ++unit) {
            // The units of all inputs are announced at once, before the first wait. Amounts of 2
            // and 1 raise the indexes 0, 0, 1.
            ArriveEvent.Raise(static_cast<int>(i));
        }
    }
    co_await engine::WaitSeconds{_arriveWaiter};
    ProduceEvent.Raise();
    co_await engine::WaitSeconds{_produceWaiter};
    AfterProduceEvent.Raise(EndPosition());
    // Restart starts nothing while the handle is alive, so the finished cycle is stopped first.
    // ForceStop keeps StopedEvent silent between cycles.
    ForceStop();
    Restart();
}

BaseCarriedObject* BaseFabric::TakeArrival(int inputIndex) {
    if (inputIndex < 0 || inputIndex >= static_cast<int>(_inputStorageInfos.size())) {
        return nullptr;
    }
    BaseStorage* input = _inputStorageInfos[static_cast<std::size_t>(inputIndex)].InputStorage();
    BaseCarriedObject* item = input ? input->GetObject() : nullptr;
    if (item) {
        _arrivals.push_back(item);
    }
    return item;
}

void BaseFabric::ReturnArrivals() {
    std::vector<BaseCarriedObject*> arrivals;
    // The list is emptied before the items are handled, so a nested call finds nothing and cannot
    // return an item twice.
    arrivals.swap(_arrivals);
    for (BaseCarriedObject* item : arrivals) {
        item->KillTweens();
        item->ReturnToPool();
    }
}

void BaseFabric::PushProduct(BaseCarriedObject& product, engine::Transform& at) {
    product.GetTransform().SetPosition(at.Position());
    if (!_outputStorage || !_outputStorage->PushObject(product, _recourcesJumpPower, _recourcesArrivalTime)) {
        product.ReturnToPool();
    }
}
