/*
 * Connects the car's spawner, the order generator and the carriers standing in the bay. The first
 * available good sets the spawner's delay and starts it through a short timer. Trading needs both
 * a car and a carrier inside, so whichever enters second starts the routine. Trade then hands
 * goods over one at a time through HandOverOne, which also closes the order with the spawner once
 * the car has no lines left.
 */
#include "game/customers/CarOrderLoader.h"

#include "engine/physics/Collider.h"
#include "game/customers/CarConsumer.h"
#include "game/customers/CarConsumerGenerator.h"
#include "game/customers/OrderGenerator.h"
#include "game/goods/gatherers/HumanGatherer.h"

#include <algorithm>
#include <string>

namespace {

// The spawner starts its tick a second after the first good became available.
constexpr float START_DELAY = 1;

} // namespace

CarConsumerGenerator& CarOrderLoader::CarGenerator() const {
    // Dereferenced without a test: it relies on Validate having refused any other kind of spawner.
    return *dynamic_cast<CarConsumerGenerator*>(ConsumerGenerator());
}

std::optional<FieldFault> CarOrderLoader::Validate() const {
    if (auto fault = OrderLoader::Validate()) {
        return fault;
    }
    auto* generator = dynamic_cast<CarConsumerGenerator*>(ConsumerGenerator());
    if (!generator) {
        return FieldFault{"_consumerGenerator", "is not a car spawner: the bay serves the delivery car only"};
    }
    const CarConsumer* car = generator->Car();
    // An empty car is not reported here, because the spawner's own Validate names that field.
    if (!car) {
        return std::nullopt;
    }
    for (const ResourceProbability& entry : OrderGenerator()->ResourceProbabilities()) {
        if (!car->HasPrice(entry.GetConsumableType())) {
            return FieldFault{"_consumerGenerator",
                              "its car has no price for good " +
                                  std::to_string(static_cast<int>(entry.GetConsumableType()))};
        }
    }
    return std::nullopt;
}

void CarOrderLoader::Awake() {
    OrderLoader::Awake();
    // The timer must exist before the subscription below, since StartSpawn uses it as soon as the
    // event is raised.
    _startTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { CarGenerator().StartSpawn(); }, START_DELAY);
    OrderGenerator()->FinishAddConsumableEvent.Subscribe(this, &CarOrderLoader::StartSpawn);
}

void CarOrderLoader::OnDestroy() {
    // Still needed when no good ever became available, as StartSpawn has then not removed the
    // listener.
    OrderGenerator()->FinishAddConsumableEvent.Unsubscribe(this, &CarOrderLoader::StartSpawn);
}

// Runs once, at the first good that becomes available.
void CarOrderLoader::StartSpawn() {
    OrderGenerator()->FinishAddConsumableEvent.Unsubscribe(this, &CarOrderLoader::StartSpawn);
    // The delay is set before the timer can start the spawner's tick, so the first wait already
    // uses it.
    CarGenerator().RecalculateSpawnDelay();
    _startTimer->Start();
}

void CarOrderLoader::OnTriggerEnter(engine::Collider& other) {
    if (auto* car = other.GetComponent<CarConsumer>()) {
        OnCarEnter(*car);
        return;
    }
    auto* carrier = other.GetComponent<HumanGatherer>();
    // A carrier is listed once, even if its entry is reported again while it is inside.
    if (!carrier || IsCarrier(*carrier)) {
        return;
    }
    _carriers.push_back(carrier);
    if (!Consumers().empty()) {
        Routine().Start();
    }
}

void CarOrderLoader::OnCarEnter(CarConsumer& car) {
    if (!Admit(car)) {
        return;
    }
    // The order is generated after admission, so a car that is refused takes no lines.
    car.StartQuest(OrderGenerator()->Generate(), *MoneyStorage());
    InvokeStartQuestEvent();
    if (!_carriers.empty()) {
        Routine().Start();
    }
}

void CarOrderLoader::OnTriggerExit(engine::Collider& other) {
    if (auto* car = other.GetComponent<CarConsumer>()) {
        Release(*car);
    } else if (auto* carrier = other.GetComponent<HumanGatherer>()) {
        // Leaving the list is what ends a carrier's part in a running Trade, which tests IsCarrier
        // before each hand-over.
        std::erase(_carriers, carrier);
    }
}

bool CarOrderLoader::IsCarrier(const HumanGatherer& carrier) const {
    return std::find(_carriers.begin(), _carriers.end(), &carrier) != _carriers.end();
}

bool CarOrderLoader::HandOverOne(HumanGatherer& carrier, Consumer& customer, ConsumableType good) {
    if (!carrier.Stack().HasItemOfType(good)) {
        return false;
    }
    BaseCarriedObject* item = carrier.Put(good);
    if (!item) {
        return false;
    }
    customer.AddConsumable(*item);
    InvokeAddConsumableEvent();
    // The car's AddConsumable clears its lines when the last one fills, so an empty list here
    // means this item finished the order. The car leaves the spawner's list and the bay before
    // listeners hear of it.
    if (customer.Orders().empty()) {
        ConsumerGenerator()->CompleteQuest(customer);
        Release(customer);
        InvokeCompleteQuestEvent();
    }
    return true;
}

// Lists are copied before each walk: carriers and the car may leave between two ticks.
engine::Routine CarOrderLoader::Trade() {
    const std::vector<ConsumableType> goods = OrderGenerator()->AvailableConsumables();
    for (ConsumableType good : goods) {
        const std::vector<HumanGatherer*> carriers = _carriers;
        for (HumanGatherer* carrier : carriers) {
            bool needed = true;
            bool stalled = false;
            // `needed` ends the loop when no customer wants the good, `stalled` when the carrier
            // has none to give. A carrier with 5 facing a need of 3 gives 3, waits a frame, finds
            // no need and keeps 2. One with 2 gives both, stalls on the third try, and the next
            // carrier takes over.
            while (needed && !stalled && IsCarrier(*carrier) && carrier->Stack().HasItemOfType(good)) {
                needed = false;
                const std::vector<Consumer*> customers = Consumers();
                for (Consumer* customer : customers) {
                    // Everything is tested again after each wait, because the car may have left or
                    // timed out and the carrier may have walked away meanwhile.
                    while (!stalled && IsInside(*customer) && IsCarrier(*carrier) &&
                           customer->NeedConsumableOfType(good)) {
                        needed = true;
                        stalled = !HandOverOne(*carrier, *customer, good);
                        if (!stalled) {
                            co_await Waiter();
                        }
                    }
                }
                if (needed && !stalled) {
                    co_await engine::NextFrame{};
                }
            }
        }
    }
}
