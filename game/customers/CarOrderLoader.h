#pragma once

#include "game/customers/OrderLoader.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/objects/ConsumableType.h"

#include <memory>
#include <optional>
#include <vector>

class CarConsumer;
class CarConsumerGenerator;
class HumanGatherer;

// The delivery car's bay. The first good that becomes available in the level starts the car
// spawner. While the car stands inside, the carriers inside hand it the goods it ordered, good by
// good in the order they became available, one item per tick; this is the only way goods reach the
// car's cargo space.
class CarOrderLoader : public OrderLoader {
  public:
    // The bay's carriers: the player's and any other carrier that walked in.
    const std::vector<HumanGatherer*>& Carriers() const { return _carriers; }
    CarConsumerGenerator& CarGenerator() const;

    // Besides the desk's needs: the spawner must be a car spawner, and its car must price every good
    // the bay's order generator may ask for, or an order's total could not be told.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    // The spawner waits for the first available good instead of starting with the level.
    void Start() override {}
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  protected:
    engine::Routine Trade() override;

  private:
    void StartSpawn();
    void OnCarEnter(CarConsumer& car);
    bool IsCarrier(const HumanGatherer& carrier) const;
    // One carrier hands over one good while a customer inside still needs it; false when the
    // hand-over came to nothing (the carrier holds none, or gave none).
    bool HandOverOne(HumanGatherer& carrier, Consumer& customer, ConsumableType good);

    std::vector<HumanGatherer*> _carriers;
    std::unique_ptr<CoroutineWrapper::Timer> _startTimer;
};
