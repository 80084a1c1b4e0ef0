/*
 * Connects the cycle events of BaseFabric to tweens and to the product factory. An arriving item
 * jumps to its input's end point while it shrinks to nothing, the last one pops up again when
 * production begins, and at the end the items are returned and a new product goes to the output.
 * TurnAnimaion is the hook through which derived kinds show the work.
 */
#include "game/goods/fabrics/BaseJumpFabric.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/goods/objects/BaseCarriedObject.h"

#include <stdexcept>

BaseCarriedObject& BaseJumpFabric::Spawn() {
    if (!_factory) {
        throw std::logic_error("machine '" + GetGameObject().Name() + "' has no product factory");
    }
    return _factory();
}

void BaseJumpFabric::Awake() {
    BaseFabric::Awake();
    ArriveEvent.Subscribe(this, &BaseJumpFabric::DoArriveAction);
    ProduceEvent.Subscribe(this, &BaseJumpFabric::DoProduceAction);
    AfterProduceEvent.Subscribe(this, &BaseJumpFabric::DoAfterProduceAction);
    TurnAnimaion(false);
}

void BaseJumpFabric::DoArriveAction(int inputIndex) {
    if (BaseCarriedObject* item = TakeArrival(inputIndex)) {
        JumpIn(*item, inputIndex, true);
    }
    TurnAnimaion(true);
}

void BaseJumpFabric::JumpIn(BaseCarriedObject& item, int inputIndex, bool shrink) {
    const InputStorageInfo& input = InputStorageInfos()[static_cast<std::size_t>(inputIndex)];
    // An input without an end point of its own uses the machine's, which is the first input's or
    // the machine itself.
    engine::Transform& end = input.EndPosition() ? *input.EndPosition() : EndPosition();
    engine::Transform& transform = item.GetTransform();
    engine::DOJump(transform, end.Position(), RecourcesJumpPower(), 1, RecourcesArrivalTime())
        .SetEase(engine::Ease::InOutQuint);
    if (shrink) {
        engine::DOScale(transform, 0.0f, RecourcesArrivalTime()).SetEase(engine::Ease::InOutQuint);
    }
}

void BaseJumpFabric::DoProduceAction() {
    if (BaseCarriedObject* item = LastArrival()) {
        // The arrival shrank this item to 0, so scaling it to 1.3 by default makes it visible
        // again.
        engine::DOScale(item->GetTransform(), _scalingValue, _scalingDuration);
    }
}

void BaseJumpFabric::DoAfterProduceAction(engine::Transform& endPosition) {
    // The later ForceStop in Produce calls this again and then finds an empty list.
    ReturnArrivals();
    PushProduct(Spawn(), endPosition);
    TurnAnimaion(false);
}
