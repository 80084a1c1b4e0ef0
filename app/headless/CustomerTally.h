#pragma once

#include <map>
#include <set>
#include <vector>

namespace engine {
class Scene;
} // namespace engine
class CarConsumer;
class Consumer;

// What the customers of a level did since it began to be played: how many were served, what their
// bills came to, how long the longest visit, from spawn to return to the pool, has lasted and the
// longest way out, from the order done to the pool; and
// how the thief's raids and the delivery car's orders ended, and how many tables were served and
// cleared.
class CustomerTally {
  public:
    // Listens to the scene's spawners, checkouts and thieves; forgets what an earlier level did.
    void Watch(engine::Scene& scene);
    // Counts the visits that ended this frame; `now` is the game time.
    void Update(float now);

    // Whether the level has customers at all.
    bool HasCustomers() const { return _hasCustomers; }
    int Served() const { return _served; }
    long long Paid() const { return _paid; }
    // Customers out of the pool now.
    int Alive() const { return static_cast<int>(_spawnedAt.size()); }
    // The longest visit so far, ended or still going on at the last update.
    float LongestVisit() const { return _longestVisit; }
    // The longest way out so far, from a customer's order done to its return to the pool.
    float LongestLeave() const { return _longestLeave; }
    // Whether the level has a thief at all.
    bool HasThief() const { return _hasThief; }
    // Whether the level has dining tables at all.
    bool HasTables() const { return _hasTables; }
    int TablesServed() const { return _tablesServed; }
    int RaidsCaught() const { return _raidsCaught; }
    int RaidsEscaped() const { return _raidsEscaped; }
    // Whether the level has a delivery car at all.
    bool HasCar() const { return !_cars.empty(); }
    int DeliveriesDone() const { return _deliveriesDone; }
    int DeliveriesTimedOut() const { return _deliveriesTimedOut; }

  private:
    void OnSpawned(Consumer& customer);
    // An order ends when its countdown stops: complete, it leaves a reward to collect.
    void CountDeliveries();

    struct WatchedCar {
        CarConsumer* car;
        bool waiting;
    };

    bool _hasCustomers = false;
    bool _hasThief = false;
    bool _hasTables = false;
    int _tablesServed = 0;
    int _raidsCaught = 0;
    int _raidsEscaped = 0;
    std::vector<WatchedCar> _cars;
    int _deliveriesDone = 0;
    int _deliveriesTimedOut = 0;
    int _served = 0;
    long long _paid = 0;
    float _now = 0;
    float _longestVisit = 0;
    float _longestLeave = 0;
    std::map<Consumer*, float> _spawnedAt;
    std::map<Consumer*, float> _doneAt;
    std::set<Consumer*> _listened;
};
