#pragma once

#include "game/customers/IOrderLoader.h"
#include "game/customers/OrderLoader.h"
#include "game/goods/registries/AvailableOrderLoaders.h"
#include "game/goods/registries/AvailableShelfs.h"

#include <vector>

class BaseStorage;
class ConsumersQueue;
class ITrader;

// A self-service checkout with its own waiting line. While a trader stands in it, each customer who
// stands ready at it has its own goods moved into its box one per tick, is billed by the checkout's
// boost and pays; each served customer restarts the checkout's spawner.
class IndependentOrderLoader : public OrderLoader, public IOrderLoader {
  public:
    const std::vector<ITrader*>& Traders() const { return _traders; }
    ConsumersQueue& Queue() const override { return *_queue; }

    void Constructor(AvailableOrderLoaders& loaders, AvailableShelfs& shelfs);
    // Customers could neither line up nor pay without the line and the money storage.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    void Start() override {}
    void AddConsumerInQueue(Consumer& consumer) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<OrderLoader>();
        t.Field("_queue", &IndependentOrderLoader::_queue).Inject(&IndependentOrderLoader::Constructor);
    }

  protected:
    engine::Routine Trade() override;
    // A customer of the line came in: it learns where it is served.
    virtual void Welcome(Consumer& consumer);
    void StartTrade();
    void HookReadiness(Consumer& consumer);
    // The customer's own goods go into its box one per tick.
    engine::Routine HandOver(Consumer& consumer);
    // A customer with nothing left to hand over leaves the list of those inside and counts as served.
    void Finish(Consumer& consumer);
    std::optional<FieldFault> QueueFault() const;

  private:
    void OnShelfAdded(BaseStorage&);
    void OnConsumerEnter(Consumer& consumer);
    void OnTraderEnter(ITrader& trader);
    void OnTraderExit(ITrader& trader);
    // This checkout has begun moving the customer's goods into its box.
    bool IsServing(const Consumer& consumer) const;

    ConsumersQueue* _queue = nullptr;
    AvailableOrderLoaders* _loaders = nullptr;
    AvailableShelfs* _shelfs = nullptr;
    std::vector<ITrader*> _traders;
    std::vector<Consumer*> _serving;
};
