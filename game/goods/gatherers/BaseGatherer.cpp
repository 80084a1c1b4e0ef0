/*
 * Gives carriers their default pile handling: goods are pushed to and taken from the stack, whose
 * success event calls back to parent and tilt what it accepted. Awake has to come first, since it
 * initialises the stack and makes that subscription.
 */
#include "game/goods/gatherers/BaseGatherer.h"

#include "engine/tween/TransformTweens.h"

void BaseGatherer::Awake() {
    _stack.Init();
    _stack.SuccessPushEvent.Subscribe(this, &BaseGatherer::OnSuccessGather);
}

void BaseGatherer::Gather(BaseConsumableObject& consumable) {
    if (!_stack.IsFull()) {
        _stack.Push(&consumable.Take(), _jumpPower, _jumpTime);
    }
    GatherEvent(consumable.GetConsumableType());
}

bool BaseGatherer::Gather(BaseCarriedObject& carried) {
    // Ends the object's earlier motion before the push starts a new one; a refused object has lost
    // its tweens too.
    carried.KillTweens();
    if (!_stack.Push(&carried, _jumpPower, _jumpTime)) {
        return false;
    }
    GatherEvent(carried.GetConsumableType());
    return true;
}

BaseCarriedObject* BaseGatherer::Put(ConsumableType type) {
    return _stack.GetItemOfType(type);
}

BaseCarriedObject* BaseGatherer::PutEndObject() {
    return _stack.Pop();
}

void BaseGatherer::Clear() {
    _stack.Clear();
}

bool BaseGatherer::IsAvailable(const BaseStorage&, bool isLoadingToStorage) {
    return !_stack.IsFull() || isLoadingToStorage;
}

void BaseGatherer::OnSuccessGather(BaseCarriedObject& carried) {
    engine::Transform& transform = carried.GetTransform();
    transform.SetParent(_stack.StartPoint(), true);
    transform.SetRotation(engine::Quaternion::Identity());
    // Neighbours lean opposite ways: index 3 gives +1, index 2 gives -1.
    float sign = _stack.CurrentPlaceIndex() % 2 == 1 ? 1.0f : -1.0f;
    engine::DOLocalRotate(transform, carried.RotationInStack() * sign, _jumpTime);
}
