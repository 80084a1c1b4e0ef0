#pragma once

#include "engine/core/Component.h"
#include "game/customers/Consumer.h"
#include "game/customers/ConsumersQueue.h"
#include "game/customers/IOrderLoader.h"
#include "game/customers/Order.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/MoneyStorage.h"

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

// An order line that completes after `needed` items, outside any pool.
class FakeOrder final : public Order {
  public:
    FakeOrder(ConsumableType type, int needed, int received = 0) {
        SetConsumableType(type);
        SetCount(needed);
        SetCurrentCount(received);
    }
    int Received() const { return CurrentCount(); }
};

// Lines of (good, needed); a deque keeps them in place as it grows.
inline std::deque<FakeOrder> OrderLines(std::initializer_list<std::pair<ConsumableType, int>> lines) {
    std::deque<FakeOrder> made;
    for (auto [type, needed] : lines) {
        made.emplace_back(type, needed);
    }
    return made;
}

// The lines as the customer holds them; `lines` must not lose members afterwards.
inline std::vector<Order*> OrderPointers(std::deque<FakeOrder>& lines) {
    std::vector<Order*> orders;
    for (FakeOrder& line : lines) {
        orders.push_back(&line);
    }
    return orders;
}

// A customer as a waiting line sees it: only its walker, found on its own object, and no box or carrier.
class LineConsumer final : public Consumer {
  public:
    void Awake() override { _mover = GetComponent<NPCMover>(); }
};

// A checkout that is only its waiting line.
class FakeCheckout final : public IOrderLoader {
  public:
    explicit FakeCheckout(ConsumersQueue& queue) : _queue(&queue) {}
    ConsumersQueue& Queue() const override { return *_queue; }
    void AddConsumerInQueue(Consumer& consumer) override {
        _queue->Add(consumer);
        ++added;
    }
    int added = 0;

  private:
    ConsumersQueue* _queue;
};

// Records the coins paid in; they stay out of their pool until the test gives them back.
class FakeMoneyStorage final : public MoneyStorage {
  public:
    struct Coin {
        BaseCarriedObject* coin;
        float jumpPower;
        float time;
    };
    bool PushObject(BaseCarriedObject& carried, float jumpPower, float time) override {
        received.push_back({&carried, jumpPower, time});
        return true;
    }
    void ReturnAll() {
        for (Coin& c : received) {
            c.coin->ReturnToPool();
        }
        received.clear();
    }
    std::vector<Coin> received;
};
