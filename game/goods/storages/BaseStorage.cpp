/*
 * Spreads arriving objects over several stacks in rotation and takes them off in reverse, while
 * `_count` tracks their units against `_maxCount`. `_currentStackIndex` links the two directions:
 * a push leaves it one past the stack used, and a pop searches backwards from it. Two coroutines
 * drive the hand-over: the gather loop calls StartPut at an interval, and Put raises
 * `SuccessEvent` as long as `CheckingEvent` agrees. `_isReady` keeps StartPut from starting
 * another Put meanwhile. Awake has to run before the first push, since it derives the capacity and
 * the jump heights from the stacks.
 */
#include "game/goods/storages/BaseStorage.h"

#include "engine/core/GameObject.h"
#include "game/goods/gatherers/BaseGatherer.h"
#include "game/goods/objects/BaseCarriedObject.h"

#include <algorithm>
#include <cmath>

void BaseStorage::OnValidate() {
    // Awake calls this again after the load step; the flag keeps the work from being done twice.
    if (_validated) {
        return;
    }
    _validated = true;
    if (!_objectsPositions || !_stacks.empty()) {
        return;
    }
    _usagePositions.clear();
    for (engine::Transform* child : _objectsPositions->Children()) {
        if (child->GetGameObject().ActiveInHierarchy()) {
            auto stack = std::make_unique<CarriedObjectsStack>();
            stack->Init(GENERATED_STACK_SIZE);
            stack->SetStartPoint(child);
            _stacks.push_back(std::move(stack));
        }
    }
}

void BaseStorage::Awake() {
    OnValidate();
    ResetPositions();
    _currentStackIndex = 0;
    for (auto& stack : _stacks) {
        stack->Init();
    }
    // Must come before `_jumpOffset` is computed, which divides by this capacity. Jump powers from
    // 1 to 5 and room for 10 units give 0.4 per unit, so with 5 units lying the next jump has
    // power 3.
    SetMaxCount(GetMaxCount());
    _isReady = true;
    _waiter = engine::WaitSeconds{_timeOffset};
    _gatherWaiter = engine::WaitSeconds{_timeOffset};
    _targets.clear();
    // A storage made without room jumps nothing higher as it fills.
    _jumpOffset = _maxCount > 0 ? (_maxJumpPower - _minJumpPower) / static_cast<float>(_maxCount) : 0.0f;
}

// A put loop ended by a switch-off of the object never finished: the storage is ready again.
void BaseStorage::OnEnable() {
    _isReady = true;
}

bool BaseStorage::IsFull() const {
    // all_of is true for an empty list, so a storage without stacks counts as full.
    return _count >= _maxCount ||
           std::all_of(_stacks.begin(), _stacks.end(), [](const auto& stack) { return stack->IsFull(); });
}

void BaseStorage::ResetPositions() {
    _availablePositions = _usagePositions;
}

bool BaseStorage::NeedConsumable(ConsumableType, bool) {
    return !IsFull();
}

engine::Transform* BaseStorage::GetPosition() {
    if (_usagePositions.empty()) {
        return nullptr;
    }
    // Wrapping before the read keeps the index valid even if a shorter list was set since the last
    // call.
    _positionIndex %= _usagePositions.size();
    return _usagePositions[_positionIndex++];
}

Consumer* BaseStorage::GetConsumer() {
    return _queue ? _queue->GetConsumer() : nullptr;
}

bool BaseStorage::AddConsumer(Consumer& consumer) {
    return _queue && _queue->Add(consumer);
}

bool BaseStorage::RemoveConsumer(Consumer& consumer) {
    return _queue && _queue->Remove(consumer);
}

void BaseStorage::StartPut() {
    if (_isReady) {
        _offsetBetweenPut.Start();
    }
}

void BaseStorage::StopPut() {
    // Stopping the coroutine from outside skips the end of Put, which would set the flag; without
    // this line StartPut would do nothing from then on.
    _isReady = true;
    _offsetBetweenPut.Stop();
}

template <class F> int BaseStorage::FindStack(int first, int step, F fits) const {
    const int n = static_cast<int>(_stacks.size());
    for (int i = 0; i < n; ++i) {
        // A C++ remainder keeps the sign of the dividend, so n is added to bring a negative index
        // into range: with three stacks, first -1 and step -1 visit 2, 1, 0.
        int index = ((first + step * i) % n + n) % n;
        if (fits(*_stacks[static_cast<std::size_t>(index)])) {
            return index;
        }
    }
    return -1;
}

// The stacks take pushes in turn; a full stack is passed over, and with every stack full (or the
// capacity reached) there is none.
CarriedObjectsStack* BaseStorage::GetCurrentStackForPush() {
    if (_count >= _maxCount || _stacks.empty()) {
        return nullptr;
    }
    int index = FindStack(_currentStackIndex, 1, [](const CarriedObjectsStack& s) { return !s.IsFull(); });
    if (index < 0) {
        return nullptr;
    }
    // The turn moves on from the stack chosen, not from the one asked first: with three stacks,
    // index 1 and stack 1 full, stack 2 is used and the index wraps to 0.
    SetCurrentStackIndex(index + 1);
    return _stacks[static_cast<std::size_t>(index)].get();
}

// Pops undo pushes in reverse order.
CarriedObjectsStack* BaseStorage::GetCurrentStackForPop() {
    if (_stacks.empty()) {
        return nullptr;
    }
    int index =
        FindStack(_currentStackIndex - 1, -1, [](const CarriedObjectsStack& s) { return !s.IsEmpty(); });
    if (index < 0) {
        _currentStackIndex = 0;
        return nullptr;
    }
    // The index stays on the stack popped from, so the next push goes there first.
    SetCurrentStackIndex(index);
    return _stacks[static_cast<std::size_t>(index)].get();
}

BaseCarriedObject* BaseStorage::GetObject() {
    CarriedObjectsStack* stack = GetCurrentStackForPop();
    BaseCarriedObject* taken = stack ? stack->Pop() : nullptr;
    if (taken) {
        SetCount(std::max(_count - taken->CountPerUnit(), 0));
    }
    PopedEvent.Raise();
    return taken;
}

bool BaseStorage::PushObject(BaseCarriedObject& carried, float jumpForce, float time) {
    // `PushEvent` and `PushedEvent` frame the attempt and are raised for a refused push too; only
    // `StockedEvent` depends on the result.
    PushEvent.Raise();
    bool placed = Place(carried, jumpForce, time);
    PushedEvent.Raise();
    if (placed && !_restoring) {
        StockedEvent.Raise();
    }
    return placed;
}

// From the visual limit on, an arrival is absorbed by the top object of the stack in turn, which
// from then on stands for its units too; the pile stops growing visibly.
bool BaseStorage::Place(BaseCarriedObject& carried, float jumpForce, float time) {
    const int units = carried.CountPerUnit();
    const bool foldIn = _count >= _visualLimit;
    CarriedObjectsStack* stack = GetCurrentStackForPush();
    if (!stack) {
        return false;
    }
    // With a limit of 50 and 50 units lying, one more unit raises a top object from 1 to 2 and the
    // count to 51; taking that object later brings the count to 49. A stack that is still empty
    // has no top to absorb the arrival, so it receives the object itself.
    if (foldIn && !stack->IsEmpty()) {
        BaseCarriedObject& top = *stack->ConsumableObjects().back();
        top.SetCountPerUnit(top.CountPerUnit() + units);
        carried.KillTweens();
        carried.ReturnToPool();
    } else if (!stack->Push(&carried, jumpForce, time)) {
        return false;
    }
    SetCount(_count + units);
    return true;
}

bool BaseStorage::PushObjectInTime(BaseCarriedObject& carried) {
    PushEvent.Raise();
    CarriedObjectsStack* stack = GetCurrentStackForPush();
    bool placed = stack && stack->Push(&carried);
    if (placed) {
        SetCount(_count + 1);
    }
    PushedEvent.Raise();
    return placed;
}

bool BaseStorage::PushObject(BaseCarriedObject& carried) {
    return PushObject(carried, JumpPower(), _jumpTime);
}

void BaseStorage::UpgradeCapacity(int capacityValue) {
    SetMaxCount(capacityValue);
}

void BaseStorage::Deactivate() {
    _targets.clear();
    // Both loops have to stop: a gather loop left running would start a new Put on its next tick.
    StopPutProcess();
    StopPut();
}

void BaseStorage::SetCounterText(const std::string& text) {
    if (_counterText) {
        _counterText->SetText(text);
    }
}

void BaseStorage::Clear() {
    for (auto& stack : _stacks) {
        stack->Clear();
    }
    _currentStackIndex = 0;
    SetCount(0);
    ClearedEvent.Raise();
}

std::vector<BaseCarriedObject*> BaseStorage::GetAll() {
    std::vector<BaseCarriedObject*> all;
    for (auto& stack : _stacks) {
        for (BaseCarriedObject* carried : stack->GetAll()) {
            all.push_back(carried);
        }
    }
    _currentStackIndex = 0;
    SetCount(0);
    return all;
}

int BaseStorage::GetCount() const {
    int count = 0;
    for (const auto& stack : _stacks) {
        count += stack->Count();
    }
    return count;
}

int BaseStorage::GetMaxCount() const {
    int count = 0;
    for (const auto& stack : _stacks) {
        count += stack->MaxSize();
    }
    return count;
}

float BaseStorage::JumpPower() const {
    return _minJumpPower + _jumpOffset * static_cast<float>(std::max(_count, 0));
}

std::vector<CarriedObjectsStack*> BaseStorage::Stacks() const {
    std::vector<CarriedObjectsStack*> stacks;
    for (const auto& stack : _stacks) {
        stacks.push_back(stack.get());
    }
    return stacks;
}

void BaseStorage::SetCount(int count) {
    _count = count;
    RefreshCounter();
}

void BaseStorage::SetMaxCount(int count) {
    _maxCount = count;
    RefreshCounter();
}

void BaseStorage::SetCurrentStackIndex(int index) {
    const int n = static_cast<int>(_stacks.size());
    _currentStackIndex = n == 0 ? 0 : (index % n + n) % n;
}

bool BaseStorage::AddTarget(BaseGatherer& gatherer) {
    if (std::find(_targets.begin(), _targets.end(), &gatherer) != _targets.end()) {
        return false;
    }
    _targets.push_back(&gatherer);
    return true;
}

bool BaseStorage::RemoveTarget(BaseGatherer& gatherer) {
    auto found = std::find(_targets.begin(), _targets.end(), &gatherer);
    if (found == _targets.end()) {
        return false;
    }
    _targets.erase(found);
    return true;
}

void BaseStorage::DropGoneTargets() {
    auto gone = std::remove_if(_targets.begin(), _targets.end(),
                               [](const BaseGatherer* g) { return !g->GetGameObject().ActiveInHierarchy(); });
    // Leaving here when no carrier is gone also means that a list which was already empty does not
    // stop the gather loop.
    if (gone == _targets.end()) {
        return;
    }
    _targets.erase(gone, _targets.end());
    if (_targets.empty()) {
        StopPutProcess();
    }
}

void BaseStorage::RefreshCounter() {
    SetCounterText(std::to_string(_count) + "/" + std::to_string(_maxCount));
}

engine::Routine BaseStorage::Put() {
    _isReady = false;
    while (CheckingEvent.Raise()) {
        SuccessEvent.Raise();
        co_await _waiter;
    }
    // `_isReady` is still false while these listeners run, so a StartPut called from one of them
    // does nothing.
    FailEvent.Raise();
    _isReady = true;
}

engine::Routine BaseStorage::GatherCoroutine() {
    while (true) {
        // The wait comes first, so the first hand-over begins one interval after the loop starts.
        co_await _gatherWaiter;
        StartPut();
    }
}

void ReadField(const nlohmann::json& j, std::unique_ptr<CarriedObjectsStack>& stack,
               engine::LoadContext& ctx) {
    // A heap object of its own keeps the stack's address fixed when the vector grows, which
    // landing callbacks holding a raw `this` rely on.
    stack = std::make_unique<CarriedObjectsStack>();
    ReadField(j, *stack, ctx);
}
