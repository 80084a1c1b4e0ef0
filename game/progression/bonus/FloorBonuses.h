#pragma once

#include "game/customers/OrderLoader.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/progression/bonus/BaseBonusWithGroundActivator.h"
#include "game/progression/upgrades/CashierUpgrader.h"
#include "game/progression/upgrades/FabricUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"
#include "game/staff/BaseWorkerAI.h"

#include <utility>
#include <vector>

// The floor bonuses whose effect lasts a while: it is applied when the ad's reward comes and undone
// when the effect ends.
class TimedFloorBonus : public BaseBonusWithGroundActivator {
  public:
    void Activate() override;
    void Finish() override;

    template <class B> static void Describe(B& t) { t.template Base<BaseBonusWithGroundActivator>(); }

  protected:
    TimedFloorBonus() = default;

    virtual void Apply() = 0;
    virtual void Undo() = 0;
};

class BaseMoneyBonus : public TimedFloorBonus {
  public:
    const std::vector<OrderLoader*>& OrderLoaders() const { return _orderLoaders; }

    template <class B> static void Describe(B& t) {
        t.template Base<TimedFloorBonus>();
        t.Field("_orderLoaders", &BaseMoneyBonus::_orderLoaders);
    }

  protected:
    BaseMoneyBonus() = default;

    std::vector<OrderLoader*> _orderLoaders;
};

// Customers pay each item's value this many times over; afterwards they pay it once.
class MoneyBonus final : public BaseMoneyBonus {
  public:
    static void Describe(engine::TypeBuilder<MoneyBonus>& t) {
        t.Base<BaseMoneyBonus>();
        t.Field("_costModifier", &MoneyBonus::_costModifier).Within(1);
    }

  private:
    void Apply() override;
    void Undo() override;

    int _costModifier = 2;
};

// The machines and their upgraders, index for index.
class BaseFabricsBonus : public TimedFloorBonus {
  public:
    const std::vector<FabricUpgrader*>& FabricUpgraders() const { return _fabricUpgraders; }
    const std::vector<BaseFabric*>& Fabrics() const { return _fabrics; }

    template <class B> static void Describe(B& t) {
        t.template Base<TimedFloorBonus>();
        t.Field("_fabricUpgraders", &BaseFabricsBonus::_fabricUpgraders)
            .Field("_fabrics", &BaseFabricsBonus::_fabrics);
    }

  protected:
    BaseFabricsBonus() = default;

    std::vector<FabricUpgrader*> _fabricUpgraders;
    std::vector<BaseFabric*> _fabrics;
};

// Each machine works at its speed line's value times the modifier, then at the line's value again.
class FabricsSpeedBonus final : public BaseFabricsBonus {
  public:
    static void Describe(engine::TypeBuilder<FabricsSpeedBonus>& t) {
        t.Base<BaseFabricsBonus>();
        t.Field("_speedModifier", &FabricsSpeedBonus::_speedModifier);
    }

  private:
    void Apply() override;
    void Undo() override;

    float _speedModifier = 2;
};

class BasePlayerBonus : public TimedFloorBonus {
  public:
    PlayerUpgrader* GetPlayerUpgrader() const { return _playerUpgrader; }

    template <class B> static void Describe(B& t) {
        t.template Base<TimedFloorBonus>();
        t.Field("_playerUpgrader", &BasePlayerBonus::_playerUpgrader);
    }

  protected:
    BasePlayerBonus() = default;

    PlayerUpgrader* _playerUpgrader = nullptr;
};

// The player walks faster by the modifier, a second grant on top of the first; the end brings the
// speed line's value back.
class PlayerSpeedBonus final : public BasePlayerBonus {
  public:
    static void Describe(engine::TypeBuilder<PlayerSpeedBonus>& t) {
        t.Base<BasePlayerBonus>();
        t.Field("_speedModifier", &PlayerSpeedBonus::_speedModifier);
    }

  private:
    void Apply() override;
    void Undo() override;

    float _speedModifier = 1.5f;
};

class BaseWorkersBonus : public TimedFloorBonus {
  public:
    const std::vector<FabricUpgrader*>& FabricUpgraders() const { return _fabricUpgraders; }
    const std::vector<CashierUpgrader*>& CashierUpgraders() const { return _cashierUpgraders; }
    const std::vector<BaseWorkerAI*>& Workers() const { return _workers; }

    template <class B> static void Describe(B& t) {
        t.template Base<TimedFloorBonus>();
        t.Field("_fabricUpgraders", &BaseWorkersBonus::_fabricUpgraders)
            .Field("_cashierUpgraders", &BaseWorkersBonus::_cashierUpgraders)
            .Field("_workers", &BaseWorkersBonus::_workers);
    }

  protected:
    BaseWorkersBonus() = default;

    std::vector<FabricUpgrader*> _fabricUpgraders;
    std::vector<CashierUpgrader*> _cashierUpgraders;
    std::vector<BaseWorkerAI*> _workers;
};

// Every working worker walks faster by the modifier. At the end each worker it sped up gets its
// own speed line's value back, or, with no upgrader listed for it, the speed it had before.
class WorkersSpeedBonus final : public BaseWorkersBonus {
  public:
    static void Describe(engine::TypeBuilder<WorkersSpeedBonus>& t) {
        t.Base<BaseWorkersBonus>();
        t.Field("_speedModifier", &WorkersSpeedBonus::_speedModifier);
    }

  private:
    void Apply() override;
    void Undo() override;
    BaseWorkerUpgrader* UpgraderOf(const BaseWorkerAI& worker) const;

    float _speedModifier = 1.5f;
    // The workers sped up and the speed each had before.
    std::vector<std::pair<BaseWorkerAI*, float>> _boosted;
};
