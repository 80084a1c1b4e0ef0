/*
 * Counts what customers, thieves and delivery cars do, partly from scene events and partly by
 * polling. Watch subscribes to the scene, a spawn leads to OnSpawned, and the customer's completed
 * quest adds its bill and stamps the moment. Update then moves the shared clock, compares each car
 * with its last state and drops customers found back in the pool. The callbacks hold this object's
 * address, so it must stay in place while the scene can raise events.
 */
#include "app/headless/CustomerTally.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/CarConsumer.h"
#include "game/customers/CarOrderLoader.h"
#include "game/customers/Consumer.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/customers/TableOrderLoader.h"
#include "game/customers/Thief.h"

#include <algorithm>

void CustomerTally::Watch(engine::Scene& scene) {
    *this = CustomerTally();
    for (const auto& object : scene.Objects()) {
        for (ConsumerGenerator* spawner : object->GetComponents<ConsumerGenerator>()) {
            _hasCustomers = true;
            spawner->SpawnedConsumerEvent.Subscribe([this](Consumer& customer) { OnSpawned(customer); });
        }
        // A table is cleared once its last diner has left it; the diners count at the checkout. The
        // car's bay serves no customer: its orders are counted as deliveries.
        for (OrderLoader* checkout : object->GetComponents<OrderLoader>()) {
            if (dynamic_cast<CarOrderLoader*>(checkout)) {
                continue;
            }
            bool table = dynamic_cast<TableOrderLoader*>(checkout) != nullptr;
            _hasTables = _hasTables || table;
            checkout->CompletedQuestEvent.Subscribe([this, table] { ++(table ? _tablesServed : _served); });
        }
        for (CarConsumer* car : object->GetComponents<CarConsumer>()) {
            _cars.push_back({car, false});
        }
        for (Thief* thief : object->GetComponents<Thief>()) {
            _hasThief = true;
            thief->DespawnEvent.Subscribe(
                [this, thief] { ++(thief->Caught() ? _raidsCaught : _raidsEscaped); });
        }
    }
}

// A customer's bill stands until its next life, so it is read when the customer is done.
void CustomerTally::OnSpawned(Consumer& customer) {
    _spawnedAt[&customer] = _now;
    // A reused customer may still have the finish time of its previous life, which would stretch
    // the way out.
    _doneAt.erase(&customer);
    // A pooled customer spawns again and again but is subscribed to once; a second subscription
    // would add the same bill twice.
    if (_listened.insert(&customer).second) {
        customer.CompletedQuestEvent.Subscribe([this](Consumer& done) {
            _paid += done.Cost();
            _doneAt.emplace(&done, _now);
        });
    }
}

void CustomerTally::CountDeliveries() {
    for (WatchedCar& watched : _cars) {
        bool waiting = watched.car->WaitingForGoods();
        // Only the change from waiting to not waiting counts: true, true, false over three updates
        // gives one ended order.
        if (watched.waiting && !waiting) {
            ++(watched.car->RewardDue() ? _deliveriesDone : _deliveriesTimedOut);
        }
        watched.waiting = waiting;
    }
}

void CustomerTally::Update(float now) {
    _now = now;
    CountDeliveries();
    for (auto it = _spawnedAt.begin(); it != _spawnedAt.end();) {
        // Measured before the entry is erased, so the last update counts: spawned at 10, done at
        // 25 and found pooled at 31 gives a visit of 21 and a way out of 6.
        _longestVisit = std::max(_longestVisit, now - it->second);
        auto done = _doneAt.find(it->first);
        if (done != _doneAt.end()) {
            _longestLeave = std::max(_longestLeave, now - done->second);
        }
        bool pooled = !it->first->GetGameObject().ActiveInHierarchy();
        if (pooled && done != _doneAt.end()) {
            _doneAt.erase(done);
        }
        it = pooled ? _spawnedAt.erase(it) : std::next(it);
    }
}
