#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/storages/CashTableStorage.h"
#include "game/progression/IUpgradable.h"

#include <optional>
#include <vector>

class BaseConsumerGenerator;
class Cashier;
class Consumer;
class HumanGatherer;
class MoneyStorage;
class OrderGenerator;

// A serving point: a trigger area where goods pass to customers one per tick and customers pay into
// a money storage. This kind is the cash desk, where a standing cashier hands over what it carries to
// the first customer inside; the goods come to the cashier from a cash table, so without one a
// customer here is served only from what the cashier already holds.
class OrderLoader : public engine::Component, public IUpgradable {
  public:
    // A customer received its order here.
    engine::Event<> StartQuestEvent;
    // Goods were added to the point's stock.
    engine::Event<> AddConsumableEvent;
    // A customer was served.
    engine::Event<> CompletedQuestEvent;

    ::OrderGenerator* OrderGenerator() const { return _orderGenerator; }
    BaseConsumerGenerator* ConsumerGenerator() const { return _consumerGenerator; }
    ::MoneyStorage* MoneyStorage() const { return _moneyStorage; }
    // Where the desk's cashier takes ordered goods from; none at a point without a table.
    CashTableStorage* CashTable() const { return _cashTableStorage; }
    const std::vector<HumanGatherer*>& Gatherers() const { return _gatherers; }
    const std::vector<Consumer*>& Consumers() const { return _consumers; }
    float DurationBetweenTrade() const { return _durationBetweenTrade; }
    const CoroutineWrapper::CoroutineObject& TradeCoroutine() const { return _tradeCoroutine; }
    int BoostMoneyCoefficient() const { return _boostMoneyCoefficient; }

    // Customers could pay nowhere without a money storage, nor get an order without a generator.
    virtual std::optional<FieldFault> Validate() const;
    void UpgradeSpeed(float) override {}
    // The capacity belongs to the cash table: a point without one has nothing to grow.
    void UpgradeCapacity(int capacityValue) override;
    void Awake() override;
    void Start() override;
    // Everyone inside now and everyone entering later gets the boost; anyone leaving gets 1 again.
    virtual void BoostMoney(int coefficient);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void InvokeStartQuestEvent() { StartQuestEvent(); }
    void InvokeAddConsumableEvent() { AddConsumableEvent(); }
    void InvokeCompleteQuestEvent() { CompletedQuestEvent(); }

    template <class B> static void Describe(B& t) {
        t.Field("_durationBetweenTrade", &OrderLoader::_durationBetweenTrade)
            .Within(0)
            .Field("_orderGenerator", &OrderLoader::_orderGenerator)
            .Field("_consumerGenerator", &OrderLoader::_consumerGenerator)
            .Field("_moneyStorage", &OrderLoader::_moneyStorage)
            .Field("_cashier", &OrderLoader::_cashier)
            .Field("_cashTableStorage", &OrderLoader::_cashTableStorage);
    }

  protected:
    // The hand-over routine.
    virtual engine::Routine Trade();
    CoroutineWrapper::CoroutineObject& Routine() { return _tradeCoroutine; }
    engine::WaitSeconds Waiter() const { return engine::WaitSeconds{_durationBetweenTrade}; }
    // Lists the customer with the point's boost; false when it was inside already.
    bool Admit(Consumer& consumer);
    // Unlists the customer, back at boost 1; false when it was not inside.
    bool Release(Consumer& consumer);
    bool IsInside(const Consumer& consumer) const;
    std::optional<FieldFault> MoneyStorageFault() const;

  private:
    void OnCashierEnter(Cashier& cashier);

    float _durationBetweenTrade = 0;
    ::OrderGenerator* _orderGenerator = nullptr;
    BaseConsumerGenerator* _consumerGenerator = nullptr;
    ::MoneyStorage* _moneyStorage = nullptr;
    Cashier* _cashier = nullptr;
    CashTableStorage* _cashTableStorage = nullptr;
    std::vector<Consumer*> _consumers;
    std::vector<HumanGatherer*> _gatherers;
    CoroutineWrapper::CoroutineObject _tradeCoroutine{this, [this] { return Trade(); }};
    int _boostMoneyCoefficient = 1;
};
