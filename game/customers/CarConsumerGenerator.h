#pragma once

#include "engine/core/ReactiveProperty.h"
#include "game/customers/BaseConsumerGenerator.h"

#include <cstdint>
#include <functional>

class CarConsumer;
class MoveTo;

namespace engine {
class GameObject;
}

// Sends the level's one delivery car along its path. The first car of a new game comes after the
// start delay, the first after any later level start after the main and the additional delay, and
// later ones after the main delay. A car is sent only once the previous one's path has ended.
class CarConsumerGenerator : public BaseConsumerGenerator {
  public:
    static constexpr const char* FIRST_CAR_KEY = "IsFirstCar";

    bool IsActive() const { return _isActive.Value(); }
    // The listener hears the present value at once and then every change.
    std::uint64_t ObserveActive(std::function<void(const bool&)> listener);
    void StopObservingActive(std::uint64_t token) { _isActive.ChangedEvent.Unsubscribe(token); }
    float MainDelay() const { return _mainDelay; }
    CarConsumer* Car() const { return _carConsumer; }

    // The car, its object and its path are needed; there are no exits, the path leads out.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    void OnDestroy() override;
    // Sends the car unless one is out; also called by the car-calling bonus.
    void Generate() override;
    void CompleteQuest(Consumer& consumer) override;
    void RecalculateSpawnDelay() override;
    void Restart() { _isActive.SetValue(false); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseConsumerGenerator>();
        t.Field("_car", &CarConsumerGenerator::_car)
            .Field("_carConsumer", &CarConsumerGenerator::_carConsumer)
            .Field("_moveTo", &CarConsumerGenerator::_moveTo)
            .Field("_startDelay", &CarConsumerGenerator::_startDelay)
            .Within(0)
            .Field("_additionalDelay", &CarConsumerGenerator::_additionalDelay)
            .Within(0);
    }

  private:
    void OnPathFinished();

    engine::GameObject* _car = nullptr;
    CarConsumer* _carConsumer = nullptr;
    MoveTo* _moveTo = nullptr;
    float _startDelay = 0;
    float _additionalDelay = 0;
    float _mainDelay = 0;
    engine::ReactiveProperty<bool> _isActive{false};
};
