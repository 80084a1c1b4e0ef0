/*
 * Runs two paper makers. In the first, a pushed input item restarts the cycle, the arrival jumps
 * in, and the end of the cycle swaps the arrivals for a batch of papers. The second replaces the
 * production coroutine and keeps itself going by restarting after each paper.
 */
#include "game/goods/fabrics/PaperFabric.h"

#include "game/goods/storages/BaseStorage.h"

void PaperFabric::Awake() {
    FabricWithAnimators::Awake();
    // Pushed, not push: the restart must see the item already counted.
    for (const InputStorageInfo& input : InputStorageInfos()) {
        if (input.InputStorage()) {
            input.InputStorage()->PushedEvent.Subscribe<BaseFabric>(this, &BaseFabric::Restart);
        }
    }
}

void PaperFabric::Start() {
    CreatedEvent.Raise();
    Build();
    // A refused paper returns to its pool and ends the loop, so the opening stock may be smaller
    // than _initCount.
    for (int i = 0; i < _initCount && OutputStorage(); ++i) {
        BaseCarriedObject& paper = Spawn();
        paper.GetTransform().SetPosition(GetTransform().Position());
        if (!OutputStorage()->PushObjectInTime(paper)) {
            paper.ReturnToPool();
            break;
        }
    }
}

void PaperFabric::DoArriveAction(int inputIndex) {
    if (BaseCarriedObject* item = TakeArrival(inputIndex)) {
        JumpIn(*item, inputIndex, false);
    }
    TurnAnimaion(true);
}

void PaperFabric::DoAfterProduceAction(engine::Transform& endPosition) {
    BaseCarriedObject* arrived = LastArrival();
    // Read before ReturnArrivals gives the item up, because the new papers take over its rotation.
    const engine::Quaternion rotation =
        arrived ? arrived->GetTransform().Rotation() : engine::Quaternion::Identity();
    ReturnArrivals();
    // Room is tested before each paper, so an output that fills after three of five leaves the
    // batch at three.
    for (int i = 0; i < _spawnCount && !OutputIsFull(); ++i) {
        BaseCarriedObject& paper = Spawn();
        paper.GetTransform().SetRotation(rotation);
        PushProduct(paper, endPosition);
    }
    TurnAnimaion(false);
}

void IndependantePaperFabric::Start() {
    CreatedEvent.Raise();
    Build();
    Restart();
    StartProduce();
}

engine::Routine IndependantePaperFabric::Produce() {
    if (OutputIsFull()) {
        StopProduce();
        co_return;
    }
    SetIsReady(false);
    InvokeProduceEvent();
    co_await engine::WaitSeconds{ProduceWaiter()};
    InvokeAfterProduceEvent();
    // Restart leaves a running cycle alone, so this one has to be stopped first or no new one
    // would begin.
    ForceStop();
    Restart();
}

void IndependantePaperFabric::DoAfterProduceAction(engine::Transform& endPosition) {
    PushProduct(Spawn(), endPosition);
    TurnAnimaion(false);
}
