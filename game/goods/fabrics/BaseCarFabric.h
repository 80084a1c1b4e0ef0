#pragma once

#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/fabrics/BaseJumpFabric.h"
#include "game/goods/movement/MoveTo.h"

#include <cstdint>
#include <memory>
#include <vector>

// A supplier machine: its goods come on a car instead of from inputs. It makes products from the
// cargo while its output has room; meeting a full output with the car parked, it sends the car off
// for more, and the car comes back along its paths and the machine produces again.
class BaseCarFabric : public BaseJumpFabric {
  public:
    bool IsFull() const { return _isFull; }
    int Counter() const { return _counter; }
    // On any of its three paths.
    bool CarIsMoving() const;
    engine::Transform& EndPosition() const override;
    void Awake() override;
    void Start() override;
    void StartProduce() override;
    void StopProduce() override;
    // Sends the car away for new goods.
    void RequestDelivery();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseJumpFabric>();
        t.Field("_endPosition", &BaseCarFabric::_endPosition)
            .Field("_car", &BaseCarFabric::_car)
            .Field("_recources", &BaseCarFabric::_recources)
            .Field("_arrivalPath", &BaseCarFabric::_arrivalPath)
            .Field("_rotatedPath", &BaseCarFabric::_rotatedPath)
            .Field("_departurePath", &BaseCarFabric::_departurePath)
            .Field("_spawnDelay", &BaseCarFabric::_spawnDelay);
    }

  protected:
    void DoArriveAction(int inputIndex) override;
    void DoProduceAction() override {}
    void DoAfterProduceAction(engine::Transform& endPosition) override;

  private:
    struct Link {
        MoveTo* path;
        std::uint64_t token;
    };

    void Link(MoveTo* path, std::function<void()> then);
    void Unlink();
    void Arrive();
    void TurnCar();
    // A full output met with the car parked: the car goes for more.
    bool SendWhenFull();

    engine::Transform* _endPosition = nullptr;
    engine::Transform* _car = nullptr;
    engine::GameObject* _recources = nullptr;
    MoveTo* _arrivalPath = nullptr;
    MoveTo* _rotatedPath = nullptr;
    MoveTo* _departurePath = nullptr;
    float _spawnDelay = 2;
    bool _isFull = false;
    bool _despawnResources = false;
    int _counter = 0;
    std::unique_ptr<CoroutineWrapper::Timer> _startTimer;
    std::vector<struct Link> _links;
};
