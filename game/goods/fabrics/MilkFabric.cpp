/*
 * Runs the cycle of a machine whose cows eat during the production wait. Items jump in at full
 * size, the last one is scaled on ProduceEvent, and the end of that tween returns the items to
 * their pools. The hand-over ends the eating and pushes a new product from the factory.
 */
#include "game/goods/fabrics/MilkFabric.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/goods/fabrics/FabricKinds.h"

void MilkFabric::Awake() {
    BaseFabric::Awake();
    ArriveEvent.Subscribe(this, &MilkFabric::DoArriveAction);
    ProduceEvent.Subscribe(this, &MilkFabric::DoProduceAction);
    AfterProduceEvent.Subscribe(this, &MilkFabric::DoAfterProduceAction);
}

void MilkFabric::DoArriveAction(int inputIndex) {
    BaseCarriedObject* item = TakeArrival(inputIndex);
    if (!item) {
        return;
    }
    const InputStorageInfo& input = InputStorageInfos()[static_cast<std::size_t>(inputIndex)];
    engine::Transform& end = input.EndPosition() ? *input.EndPosition() : EndPosition();
    engine::DOJump(item->GetTransform(), end.Position(), RecourcesJumpPower(), 1, RecourcesArrivalTime())
        .SetEase(engine::Ease::InOutQuint);
}

void MilkFabric::DoProduceAction() {
    if (BaseCarriedObject* item = LastArrival()) {
        engine::DOScale(item->GetTransform(), _scalingValue, _scalingDuration).OnComplete([this] {
            // This and the hand-over both return the items; whichever comes second finds the list
            // already empty.
            ReturnArrivals();
        });
    }
    TurnEating(true);
}

void MilkFabric::DoAfterProduceAction(engine::Transform& endPosition) {
    ReturnArrivals();
    TurnEating(false);
    // Without a factory the cycle still completes, but nothing is pushed.
    if (_carriedMilkFactory) {
        PushProduct(_carriedMilkFactory->Create(), endPosition);
    }
}

void MilkFabric::TurnEating(bool on) {
    // The loop counts the first list and uses the same index in _cowsAnimators, which therefore
    // needs at least as many entries.
    for (std::size_t i = 0; i < _eatingWheals.size(); ++i) {
        if (_eatingWheals[i]) {
            _eatingWheals[i]->GetGameObject().SetActive(on);
        }
        if (_cowsAnimators[i]) {
            _cowsAnimators[i]->SetBool(EggFabricKind::IS_EAT, on);
        }
    }
}
