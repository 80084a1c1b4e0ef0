#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/customers/CarConsumerGenerator.h"
#include "game/customers/OrderGenerator.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/movement/Player.h"
#include "game/goods/zones/BaseActivationZone.h"

#include <cstdint>
#include <memory>

// Now and then offers a floor zone that calls the delivery car, once the shop has sold its first
// good and while no car is out. An offer nobody takes is withdrawn after a while.
class CarCalling final : public engine::Component {
  public:
    engine::Event<> ActivationZoneActivatedEvent;

    void Constructor(Player& player) { _player = &player; }

    bool InProcess() const { return _inProcess; }
    engine::Transform* NextTarget() const { return _nextTarget; }

    void Awake() override;
    void OnDestroy() override;
    // The next offer waits the extra delay on top of one period; nothing before the first good.
    void RecalculateSpawnTimeWithAdditional();

    static void Describe(engine::TypeBuilder<CarCalling>& t) {
        t.Field("_probabilityToStart", &CarCalling::_probabilityToStart)
            .Within(0, 1)
            .Field("_duration", &CarCalling::_duration)
            .Within(0)
            .Field("_cancelDuration", &CarCalling::_cancelDuration)
            .Within(0)
            .Field("_activationZone", &CarCalling::_activationZone)
            .Field("_rewardNotification", &CarCalling::_rewardNotification)
            .Field("_carGenerator", &CarCalling::_carGenerator)
            .Field("_orderGenerator", &CarCalling::_orderGenerator)
            .Field("_additionalSpawnDelay", &CarCalling::_additionalSpawnDelay)
            .Within(0)
            .Inject(&CarCalling::Constructor)
            .Method("RecalculateSpawnTimeWithAdditional", &CarCalling::RecalculateSpawnTimeWithAdditional);
    }

  private:
    void Setup();
    void TurnTimer(const bool& active);
    void GenerateReward();
    void GetReward(BaseActivationZone& zone);
    void CancelReward();
    engine::Routine DelayedOffer();

    float _probabilityToStart = 0;
    float _duration = 0;
    float _cancelDuration = 0;
    BaseActivationZone* _activationZone = nullptr;
    engine::GameObject* _rewardNotification = nullptr;
    CarConsumerGenerator* _carGenerator = nullptr;
    OrderGenerator* _orderGenerator = nullptr;
    float _additionalSpawnDelay = 0;
    std::unique_ptr<CoroutineWrapper::TimerWithProbability> _generateRewardTimer;
    std::unique_ptr<CoroutineWrapper::Timer> _cancelRewardTimer;
    // The one longer period that replaces the offer timer once.
    CoroutineWrapper::CoroutineObject _delayedOffer{this, [this] { return DelayedOffer(); }};
    Player* _player = nullptr;
    engine::Transform* _nextTarget = nullptr;
    bool _inProcess = false;
    std::uint64_t _activeToken = 0;
};
