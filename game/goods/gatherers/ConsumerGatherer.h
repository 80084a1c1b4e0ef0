#pragma once

#include "engine/inject/Pool.h"
#include "game/customers/IOrderLoader.h"
#include "game/customers/Order.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/objects/CarriedMoney.h"
#include "game/goods/storages/CartStorage.h"
#include "game/interface/ConsumerGathererView.h"

#include <vector>

class MoneyStorage;

// A customer's carrier: it takes only what its order asks for, line by line, and pays in coins.
class ConsumerGatherer : public HumanGatherer {
  public:
    engine::Event<> CompletingOrderEvent;

    ConsumerGathererView* View() const { return _view; }
    const std::vector<Order*>& Orders() const { return _orders; }
    void SetOrders(std::vector<Order*> orders) { _orders = std::move(orders); }
    IOrderLoader* Loader() const { return _loader; }

    void Constructor(engine::PooledFactory<CarriedMoney>& factory) { _factory = &factory; }
    void Awake() override;
    // Customers pick nothing up from world sources.
    void Gather(BaseConsumableObject&) override {}
    bool Gather(BaseCarriedObject& carried) override;
    bool IsAvailable(const BaseStorage& storage, bool isLoadingToStorage) override;

    virtual void StartQuest() {}
    void PushInMoment(BaseCarriedObject& carried);
    virtual bool Push(BaseCarriedObject& carried);
    bool Push(BaseCarriedObject& carried, float jumpPower, float jumpTime);
    virtual void CompleteQuest() {}
    // A pooled customer was taken into use.
    virtual void OnCustomerSpawned() {}
    void StayOnTradePlace(IOrderLoader& loader) { _loader = &loader; }
    // At least one coin goes, however small the cost; the coins fly one after another.
    void Pay(int cost, MoneyStorage& moneyStorage);
    void Pay(const BaseCarriedObject& carried, MoneyStorage& moneyStorage);

    template <class B> static void Describe(B& t) {
        t.template Base<HumanGatherer>();
        t.Field("_view", &ConsumerGatherer::_view).Inject(&ConsumerGatherer::Constructor);
    }

  protected:
    // Takes the handed object onto the customer's own pile.
    virtual bool Receive(BaseCarriedObject& carried) { return Push(carried); }
    void OnItemLanded(BaseCarriedObject&) { GatherEvent(ConsumableType::Null); }

  private:
    void StepOrder(ConsumableType type);
    void PayCoins(int cost, MoneyStorage& moneyStorage, float jumpPower, float jumpTime, float stagger);
    // Sends one coin from the customer to the pile; returns the coin's cost.
    int PayCoin(MoneyStorage& moneyStorage, float jumpPower, float jumpTime);

    ConsumerGathererView* _view = nullptr;
    std::vector<Order*> _orders;
    IOrderLoader* _loader = nullptr;
    engine::PooledFactory<CarriedMoney>* _factory = nullptr;
};

// A self-service customer that may push a cart; what it takes lies in the cart but stays on its pile.
class IndependentConsumerGatherer final : public ConsumerGatherer {
  public:
    CartStorage* Storage() const { return _storage; }

    void Awake() override;
    void OnDestroy() override;
    void StartQuest() override;
    void CompleteQuest() override;
    void OnCustomerSpawned() override;
    BaseCarriedObject* PutEndObject() override;

    template <class B> static void Describe(B& t) {
        t.template Base<ConsumerGatherer>();
        t.Field("_storage", &IndependentConsumerGatherer::_storage);
    }

  protected:
    bool Receive(BaseCarriedObject& carried) override;

  private:
    void SetArmsForCart();

    CartStorage* _storage = nullptr;
};

// A seated customer: what it is served is consumed as soon as it lands.
class TableConsumerGatherer final : public ConsumerGatherer {
  public:
    using ConsumerGatherer::Push;

    void Awake() override;
    bool Push(BaseCarriedObject& carried) override;

    template <class B> static void Describe(B& t) { t.template Base<ConsumerGatherer>(); }
};
