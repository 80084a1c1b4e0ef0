/*
 * Ties a checkout's order loader and its optional cashier object to the shared worker upgrader
 * through two record keys and two scene fields.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "game/progression/upgrades/BaseWorkerUpgrader.h"

class OrderLoader;

// The upgrader of a checkout and of the cashier hired for it.
class CashierUpgrader final : public BaseWorkerUpgrader {
  public:
    // The suffix keeps the two records apart: an object named Desk gives DeskorderLoader here and
    // Deskcashier for the assistant.
    std::string BuildingKey() const override { return GetGameObject().Name() + "orderLoader"; }
    std::string AssistantKey() const override { return GetGameObject().Name() + "cashier"; }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseWorkerUpgrader>();
        t.Field("_staingCashier", &CashierUpgrader::_staingCashier)
            .Field("_orderLoader", &CashierUpgrader::_orderLoader);
    }

  protected:
    IUpgradable* BuildingThing() const override;
    void SetUpThings() override;
    void CreateAssistant() override;

  private:
    engine::GameObject* _staingCashier = nullptr;
    OrderLoader* _orderLoader = nullptr;
};
