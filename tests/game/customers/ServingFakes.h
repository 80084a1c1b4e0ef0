/*
 * Gives the serving tests a money storage that merely collects the coins paid in, and a trader
 * with no behaviour of its own, so bills can be added up and a checkout can be staffed.
 */
#pragma once

#include "engine/core/Component.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/staff/ITrader.h"

#include <vector>

// Coins paid in stay counted here, out of their pool until the scene goes.
class CountingMoneyStorage final : public MoneyStorage {
  public:
    // The lifecycle methods are emptied so that the base class's own set-up and clean-up do not
    // run.
    void Awake() override {}
    void Start() override {}
    void OnDestroy() override {}
    // Accepts each coin and ignores the two numbers; the pointer is kept until ReturnAll.
    bool PushObject(BaseCarriedObject& coin, float, float) override {
        coins.push_back(&coin);
        return true;
    }
    int Paid() const {
        int paid = 0;
        for (const BaseCarriedObject* coin : coins) {
            paid += coin->Cost();
        }
        return paid;
    }
    // Call it while the coins' pool still exists. Clearing the list keeps a second call from
    // returning a coin twice.
    void ReturnAll() {
        for (BaseCarriedObject* coin : coins) {
            coin->ReturnToPool();
        }
        coins.clear();
    }
    std::vector<BaseCarriedObject*> coins;

    template <class B> static void Describe(B&) {}
};

class FakeTrader final : public engine::Component, public ITrader {
  public:
    template <class B> static void Describe(B&) {}
};
