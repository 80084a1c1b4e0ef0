#pragma once

#include "game/goods/storages/MoneyStorage.h"

#include <vector>

// Coins paid in stay counted here, out of their pool until the test gives them back.
class CountingMoneyStorage final : public MoneyStorage {
  public:
    void Awake() override {}
    void Start() override {}
    void OnDestroy() override {}
    bool PushObject(BaseCarriedObject& coin, float, float) override {
        coins.push_back(&coin);
        return true;
    }
    void ReturnAll() {
        for (BaseCarriedObject* coin : coins) {
            coin->ReturnToPool();
        }
        coins.clear();
    }
    std::vector<BaseCarriedObject*> coins;

    template <class B> static void Describe(B&) {}
};
