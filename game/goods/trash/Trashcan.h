#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"

#include <memory>
#include <vector>

class BaseCarriedObject;
class BaseGatherer;

namespace engine {
class Collider;
class Transform;
} // namespace engine

// A disposal point: a carrier staying in its trigger throws its goods in, topmost first, one each
// `_timeOffset`; each flies to `_endPoint`, shrinks and goes back to its pool. A customer's box holds
// one too, without trigger, that swallows what the customer receives.
class Trashcan : public engine::Component {
  public:
    engine::Event<> ArrivedGatherer;
    engine::Event<> LeavedGatherer;
    // A thrown item ended its flight, just before going back to its pool.
    engine::Event<> PutedItemEvent;

    // Items still flying in.
    const std::vector<BaseCarriedObject*>& InFlight() const { return _prevCarrieds; }
    bool IsReady() const { return _isReady; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void PutWithDespawn(BaseCarriedObject& item);
    void StartPut();
    // Sends every item still in flight back to its pool.
    void Clear();

    template <class B> static void Describe(B& t) {
        t.Field("_arriveTime", &Trashcan::_arriveTime)
            .Field("_jumpPower", &Trashcan::_jumpPower)
            .Field("_timeOffset", &Trashcan::_timeOffset)
            .Field("_endPoint", &Trashcan::_endPoint)
            .Field("_scaleInside", &Trashcan::_scaleInside)
            .Field("_offsetForRotatedObjects", &Trashcan::_offsetForRotatedObjects);
    }

  private:
    engine::Routine Put();
    void Land(BaseCarriedObject& item);
    void Throw(BaseGatherer& thrower);

    float _arriveTime = 0;
    float _jumpPower = 0;
    float _timeOffset = 0;
    engine::Transform* _endPoint = nullptr;
    engine::Vector3 _scaleInside{};
    engine::Vector3 _offsetForRotatedObjects{};
    std::vector<BaseCarriedObject*> _prevCarrieds;
    BaseGatherer* _target = nullptr;
    std::unique_ptr<CoroutineWrapper::CoroutineObject> _offsetBetweenPut;
    bool _isReady = true;
    BaseCarriedObject* _arrived = nullptr;
};
