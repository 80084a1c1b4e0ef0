/*
 * Runs production cycles while the car is parked and sends it round its paths when the output is
 * full. StartProduce does nothing while the car moves; otherwise it requests a delivery or starts
 * a cycle. RequestDelivery stops the cycle and chains the departure, arrival and rotated paths
 * through their finish events, and the last one calls Arrive, which starts the next cycle if the
 * output has room. Awake creates the timer that Start uses, so it must run first.
 */
#include "game/goods/fabrics/BaseCarFabric.h"

#include "engine/core/GameObject.h"
#include "game/goods/storages/BaseStorage.h"

bool BaseCarFabric::CarIsMoving() const {
    for (const MoveTo* path : {_arrivalPath, _rotatedPath, _departurePath}) {
        if (path && path->InProces()) {
            return true;
        }
    }
    return false;
}

engine::Transform& BaseCarFabric::EndPosition() const {
    return _endPosition ? *_endPosition : GetTransform();
}

void BaseCarFabric::Awake() {
    BaseJumpFabric::Awake();
    _startTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { StartProduce(); }, _spawnDelay);
}

void BaseCarFabric::Start() {
    Build();
    _startTimer->Start();
}

void BaseCarFabric::StartProduce() {
    if (CarIsMoving()) {
        return;
    }
    if (_isFull) {
        RequestDelivery();
        return;
    }
    // The full output is tested first, so it sends the car off even while a cycle is active.
    if (SendWhenFull() || IsActive()) {
        return;
    }
    StartCycle();
}

// The cycle stops itself on a full output; with the car parked that is the time to send it.
void BaseCarFabric::StopProduce() {
    BaseJumpFabric::StopProduce();
    if (!CarIsMoving()) {
        SendWhenFull();
    }
}

bool BaseCarFabric::SendWhenFull() {
    if (!OutputIsFull()) {
        return false;
    }
    _isFull = true;
    RequestDelivery();
    return true;
}

void BaseCarFabric::DoArriveAction(int) {
    TurnAnimaion(true);
}

void BaseCarFabric::DoAfterProduceAction(engine::Transform& endPosition) {
    // A cycle that ends on a full output makes nothing, so _counter counts only the products
    // pushed since the last delivery request.
    if (OutputIsFull()) {
        return;
    }
    ++_counter;
    _despawnResources = true;
    PushProduct(Spawn(), endPosition);
    TurnAnimaion(false);
}

void BaseCarFabric::RequestDelivery() {
    // The first product after an arrival sets _despawnResources and Arrive clears it, so the
    // object is hidden here only if something was produced in between.
    if (_recources) {
        _recources->SetActive(!_despawnResources);
    }
    ForceStop();
    _counter = 0;
    _isFull = false;
    // Links left from an unfinished trip would otherwise fire again beside the new ones.
    Unlink();
    Link(_departurePath, [this] { _arrivalPath->StartMove(); });
    Link(_arrivalPath, [this] {
        _rotatedPath->StartMove();
        TurnCar();
    });
    Link(_rotatedPath, [this] {
        Arrive();
        TurnCar();
    });
    // If one path is missing there is no trip: the machine goes straight to Arrive, which also
    // drops the links just made.
    if (_departurePath && _arrivalPath && _rotatedPath) {
        _departurePath->StartMove();
    } else {
        Arrive();
    }
}

void BaseCarFabric::Link(MoveTo* path, std::function<void()> then) {
    if (!path) {
        return;
    }
    // Each link fires once per trip.
    auto token = std::make_shared<std::uint64_t>(0);
    *token = path->FinishPathEvent.Subscribe([path, token, then] {
        // The token is shared because its value is known only once Subscribe returns, after the
        // handler has been built.
        path->FinishPathEvent.Unsubscribe(*token);
        then();
    });
    _links.push_back({path, *token});
}

void BaseCarFabric::Unlink() {
    for (const struct Link& link : _links) {
        link.path->FinishPathEvent.Unsubscribe(link.token);
    }
    _links.clear();
}

// Back at its place the car unloads; with the output still full it waits for the next start.
void BaseCarFabric::Arrive() {
    _despawnResources = false;
    Unlink();
    if (!OutputIsFull()) {
        StartCycle();
    }
}

void BaseCarFabric::TurnCar() {
    if (!_car) {
        return;
    }
    const engine::Quaternion halfTurn = engine::Quaternion::Euler({0, 180, 0});
    // A full trip calls this twice, so the car's two half turns add up to 360 degrees.
    _car->SetRotation(_car->Rotation() * halfTurn);
    for (engine::Transform* child : _car->Children()) {
        child->SetRotation(child->Rotation() * halfTurn);
    }
}
