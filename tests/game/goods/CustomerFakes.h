#pragma once

#include "engine/core/Component.h"
#include "game/customers/IConsumerGathererView.h"
#include "game/customers/IOrder.h"
#include "game/goods/GathererObjectsStack.h"
#include "game/goods/ICartStorage.h"
#include "game/goods/storages/MoneyStorage.h"

#include <vector>

// An order line that completes after `needed` items.
class FakeOrder final : public IOrder {
  public:
    FakeOrder(ConsumableType type, int needed, int received = 0)
        : _type(type), _needed(needed), _received(received) {}
    ConsumableType GetConsumableType() const override { return _type; }
    bool IsComplete() const override { return _received >= _needed; }
    void Increment() override { ++_received; }
    int Received() const { return _received; }

  private:
    ConsumableType _type;
    int _needed;
    int _received;
};

// The lines as the customer holds them; `lines` must not grow afterwards.
inline std::vector<IOrder*> OrderPointers(std::vector<FakeOrder>& lines) {
    std::vector<IOrder*> orders;
    for (FakeOrder& line : lines) {
        orders.push_back(&line);
    }
    return orders;
}

// Counts the refreshes of the order bubble.
class FakeOrderBubble final : public engine::Component, public IConsumerGathererView {
  public:
    void UpdatePanels(const std::vector<IOrder*>&) override { ++updates; }
    int updates = 0;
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

// A cart with one pile, shown and hidden on request.
class FakeCart final : public engine::Component, public ICartStorage {
  public:
    void Awake() override { _pile.Init(); }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void PushObject(BaseCarriedObject& carried, float jumpPower, float time) override {
        _pile.Push(&carried, jumpPower, time);
    }
    BaseCarriedObject* GetObject() override { return _pile.Pop(); }
    std::vector<CarriedObjectsStack*> Stacks() override { return {&_pile}; }
    const GathererObjectsStack& Pile() const { return _pile; }
    bool shown = false;

    template <class B> static void Describe(B& t) { t.Field("_pile", &FakeCart::_pile); }

  private:
    GathererObjectsStack _pile;
};
